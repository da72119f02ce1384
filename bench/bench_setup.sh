# Sourced by the benchmark scripts after they set `bench_name` (the data
# generator is build/${bench_name}_bench_data). Takes the build directory as
# the script's first argument (default: build beside this script) and sets
# `ktool`, `generator` and `work` (a temporary directory removed at exit).
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
ktool="$build/ktool"
generator="$build/${bench_name}_bench_data"
for program in "$ktool" "$generator"; do
  [[ -x "$program" ]] || { echo "missing $program (build the project first)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/ktool-${bench_name}-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Without a controlling terminal ktool writes to standard output only, as under cron.
run_hyperfine() {
  if command -v setsid >/dev/null; then setsid -w hyperfine "$@" </dev/null; else hyperfine "$@"; fi
}

# One result line from a hyperfine CSV of two runs (reference first, command
# second): ratio_line CSV NAME REFERENCE_NAME [COLUMN] (COLUMN 4 = median,
# 2 = mean), appended to the file named by `results`.
ratio_line() {
  local csv="$1" name="$2" ref_name="$3" column="${4:-4}"
  awk -F, -v name="$name" -v ref_name="$ref_name" -v col="$column" 'NR == 2 { ref = $col } NR == 3 { cmd = $col }
    END { printf "%-40s %8.2f ms   %-22s %8.2f ms   ratio %5.2f\n", name, cmd * 1000, ref_name, ref * 1000, cmd / ref }' \
    "$csv" >>"$results"
}

# Sets `lists` and `directories` to the list and the download directory of
# every file area under DRIVE/FILES, each with a blank in front:
# file_areas_of DRIVE
file_areas_of() {
  local directory
  lists=""
  directories=""
  for directory in "$1"/FILES/*; do
    lists+=" $directory/FILES.BBS"
    directories+=" $directory"
  done
}
