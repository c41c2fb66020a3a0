# Sourced, not run, from the repository's root: every compiler runs through ccache, whose cache
# lives beside the cached Qt for Windows, so a machine that keeps the one keeps the other, and a
# later run compiles only what changed, from any clone: paths below the clone are hashed relative
# to it, and the build directory's own path is left out of the hash.
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/ccache}
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
