# Sourced, not run: fetches the source of a Debian package through apt state of the cache's own,
# so the system's apt configuration stays as it is. The source entries are the system's own
# package entries turned into source entries: the same mirrors and suites (an update or security
# suite included) that the installed packages came from. Needs velmora_cache (qt-cache.bash).

write_source_entries() {
  local parts=$1 file
  rm -rf "$parts"
  mkdir -p "$parts"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$parts/system.list"
  fi
  for file in /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
}

# fetch_debian_source <source package> <version>: unpacks it once into the cache (dpkg-source, run
# by apt-get source, applies Debian's own patches) and sets source_dir to its tree.
fetch_debian_source() {
  local package=$1 version=$2 apt_dir=$velmora_cache/apt
  local fetched=$velmora_cache/src/fetched-$package-$version
  if [ -f "$fetched" ] && [ -d "$(cat "$fetched")" ]; then
    source_dir=$(cat "$fetched")
    return
  fi
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$velmora_cache/src"
  write_source_entries "$apt_dir/sources.list.d"
  local apt_options=(-o Dir::Etc::SourceList=/nonexistent
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o APT::Sandbox::User=root)
  echo "=== fetching $package $version"
  apt-get "${apt_options[@]}" -q update >/dev/null
  local unpack=$velmora_cache/src/unpack-$package
  rm -rf "$unpack"
  mkdir "$unpack"
  (cd "$unpack" && apt-get "${apt_options[@]}" -q source "$package=$version")
  source_dir=$(find "$unpack" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
  echo "$source_dir" >"$fetched"
}
