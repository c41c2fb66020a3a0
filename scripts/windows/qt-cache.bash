# Sourced, not run: where the cross-built Qt for 64-bit Windows lives in the cache, how it is
# configured, and whether a build of it matching both is there. Shared by the scripts that build
# Velmora for Windows and test its window under Wine, so both mean the same Qt.

velmora_cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora

# The source must be the very version of the host's Qt: its moc, rcc and uic generate the code
# that the Windows libraries are compiled with.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)

# How long the first build took here, for the messages that point to it: 36 minutes of wall time
# on 8 loaded cores.
qt_build_minutes=40

qt_configure_options=(
  -release -static -static-runtime -qt-host-path /usr -nomake tests -nomake examples
  -no-opengl -no-dbus -no-icu -no-pkg-config
  # Qt's own copies of the third-party libraries: mingw-w64 has none of them.
  -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg -qt-doubleconversion
  # Modules the program does not use.
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml
  # Debian's source drops the tablet library's header (src/3rdparty/wintab) that this needs.
  -no-feature-tabletevent
  # Without Direct2D, Qt Gui builds no DirectWrite font database; without DirectWrite 3 the
  # Windows platform plugin does not ask for one and uses the GDI font database, which renders
  # CJK text as well.
  -no-feature-direct2d -no-feature-directwrite3
)

# Qt is compiled with the compilers and search paths of the project's own toolchain files, and
# with nothing else of them (how tests run is no concern of Qt's), so only those lines count in the
# hash. The 64-bit file names the target and its triple and takes the rest from the file both
# widths share, so the lines are gathered from both with the triple written out: Qt's build gets
# them as a toolchain file of its own.
qt_cmake_dir=$(dirname "${BASH_SOURCE[0]}")/../../cmake
qt_mingw_triple=$(sed -n 's/^set(mingw_triple \(.*\))$/\1/p' \
  "$qt_cmake_dir/toolchain-x86_64-w64-mingw32.cmake")
qt_toolchain_text=$(
  {
    grep -h '^set(CMAKE_SYSTEM_' "$qt_cmake_dir/mingw-w64-toolchain.cmake" \
      "$qt_cmake_dir/toolchain-x86_64-w64-mingw32.cmake"
    grep -E '^set\(CMAKE_((C|CXX|RC)_COMPILER|FIND_ROOT)' "$qt_cmake_dir/mingw-w64-toolchain.cmake"
  } | sed "s/\${mingw_triple}/$qt_mingw_triple/g"
)

# A change of version, options or toolchain gives another hash, and with it a rebuild.
qt_build_hash=$(printf '%s\n' "$qt_version" "${qt_configure_options[@]}" "$qt_toolchain_text" |
  sha256sum | cut -c1-16)

qt_prefix=$velmora_cache/qt-windows-x86_64
qt_stamp=$qt_prefix/velmora-build-stamp

qt_is_built() {
  [ -n "$qt_version" ] && [ -f "$qt_stamp" ] && [ "$(cat "$qt_stamp")" = "$qt_build_hash" ]
}

# The one build of Velmora for 64-bit Windows against the cached Qt: the program and the window
# tests share it, so the window is compiled once for both.
velmora_windows_build_dir=build/windows-x86_64

# Qt's own toolchain file puts the cached Qt on the cross build's search path and then loads the
# project's toolchain file. Optimised as the Linux build is, at -O2: at -O3 GCC 12 warns of an
# overlapping copy inside std::string that cannot happen (-Wrestrict), and warnings are errors.
#
#   configure_velmora_for_windows [build dir [cmake options...]]
configure_velmora_for_windows() {
  cmake -S . -B "${1:-$velmora_windows_build_dir}" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake" \
    -DVELMORA_BUILD_BENCH=OFF "${@:2}" >/dev/null
}
