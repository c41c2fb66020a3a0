# Sourced, not run: the one setting for how many build and test jobs a script runs. Every script
# takes `--jobs N`; without it, the CPUs this process may use, so a run confined to a few CPUs
# (taskset, a container's quota) does not start more compilers than it can run.

# Whole CPUs that a quota of $1 microseconds per period of $2 allows, rounded up; nothing for
# "max" (cgroup v2) or -1 (v1), which mean no quota.
print_quota_cpus() {
  if [[ $1 =~ ^[0-9]+$ && $2 =~ ^[1-9][0-9]*$ ]]; then
    echo $(( ($1 + $2 - 1) / $2 ))
  fi
}

# The CPU quotas of this process's control group and of each group above it: cgroup v2's cpu.max,
# or v1's cfs quota and period.
cgroup_cpu_quotas() {
  local controllers group dir
  while IFS=: read -r _ controllers group; do
    if [ -z "$controllers" ]; then
      dir=/sys/fs/cgroup
    elif [[ ,$controllers, == *,cpu,* ]]; then
      dir=/sys/fs/cgroup/cpu
    else
      continue
    fi
    local root=$dir
    dir=${dir}${group%/}
    while :; do
      if [ -r "$dir/cpu.max" ]; then
        print_quota_cpus $(<"$dir/cpu.max")
      elif [ -r "$dir/cpu.cfs_quota_us" ] && [ -r "$dir/cpu.cfs_period_us" ]; then
        print_quota_cpus "$(<"$dir/cpu.cfs_quota_us")" "$(<"$dir/cpu.cfs_period_us")"
      fi
      [ "$dir" = "$root" ] && break
      dir=${dir%/*}
    done
  done </proc/self/cgroup 2>/dev/null
}

# The CPUs this process may use: those its affinity allows (nproc), lowered to its CPU quota.
usable_cpus() {
  local cpus quota
  cpus=$(nproc)
  for quota in $(cgroup_cpu_quotas); do
    if [ "$quota" -ge 1 ] && [ "$quota" -lt "$cpus" ]; then cpus=$quota; fi
  done
  echo "$cpus"
}

# Sets `jobs` from the arguments, `--jobs N` or `--jobs=N`, by default usable_cpus; any other
# argument is a usage error.
read_jobs_option() {
  jobs=$(usable_cpus)
  while [ $# -gt 0 ]; do
    case $1 in
      --jobs) jobs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
      --jobs=*) jobs=${1#--jobs=}; shift ;;
      *) jobs= ; break ;;
    esac
  done
  if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [--jobs N]   (N build and test jobs; by default the CPUs it may use)" >&2
    exit 2
  fi
}
