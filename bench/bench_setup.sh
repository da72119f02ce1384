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
