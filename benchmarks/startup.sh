#!/usr/bin/env bash
# Start-up benchmark: the program against a bare window and a one-label window, each
# started as a whole process on its own Xvfb display and timed from exec to its first
# paint, interleaved round by round. Every run gets fresh, private HOME, XDG config,
# cache, data and runtime folders whose settings already hold today's date, so the
# update reminder stays quiet. Prints min/median/max of each and the ratios.
#
# Usage: benchmarks/startup.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
# Build first: ./scripts/build.sh build
# The reading benchmark runs by hand under a display:
#   xvfb-run -a -s "-screen 0 1280x1024x24" build/benchmarks/bench_reading
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
bench=$build/benchmarks
for program in execclock bench_startup_program bench_startup_label bench_startup_bare; do
    if [ ! -x "$bench/$program" ]; then
        echo "startup.sh: $bench/$program is missing; build first (./scripts/build.sh build)" >&2
        exit 1
    fi
done
if ! [[ $runs =~ ^[0-9]+$ ]] || [ "$runs" -lt 1 ]; then
    echo "startup.sh: RUNS must be a positive whole number" >&2
    exit 2
fi

work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes the number it chose once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "startup.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=:$(head -n 1 "$work/display")

# Settings holding today's date, written by the program's own settings store.
mkdir -m 700 "$work/template"
HOME=$work/template XDG_CONFIG_HOME=$work/template/config "$bench/bench_startup_program" --write-settings

results=$work/results
: >"$results"
run_one() { # name program round
    local dir output
    dir=$(mktemp -d "$work/run.XXXXXX")
    chmod 700 "$dir"
    cp -a "$work/template/config" "$dir/config"
    mkdir -m 700 "$dir/run" "$dir/cache" "$dir/data"
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$dir" \
        XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" XDG_CACHE_HOME="$dir/cache" \
        XDG_DATA_HOME="$dir/data" "$bench/execclock" "$bench/$2" 2>"$dir/stderr") || true
    rm -rf "$dir"
    if ! [[ $output =~ startup_ms=([0-9.]+)\ vmhwm_kb=([0-9]+)\ clock=([a-z-]+) ]]; then
        echo "startup.sh: $2 gave no figures: $output" >&2
        exit 1
    fi
    [ "$3" -gt 0 ] && echo "$1 $3 ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$results"
    return 0
}

# Round 0 warms the caches and is not counted. The order turns each round so that no
# program always runs first or last.
names=(program label bare)
programs=(bench_startup_program bench_startup_label bench_startup_bare)
for round in $(seq 0 "$runs"); do
    for step in 0 1 2; do
        i=$(((round + step) % 3))
        run_one "${names[$i]}" "${programs[$i]}" "$round"
    done
done

echo "Start-up to first paint under Xvfb: $runs interleaved runs of each, clock from exec"
echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
awk -v runs="$runs" '
function stats(values, n,    sorted, i, j, t, median) {
    for (i = 1; i <= n; i++) sorted[i] = values[i]
    for (i = 2; i <= n; i++) {            # insertion sort: a few dozen values
        t = sorted[i]
        for (j = i - 1; j >= 1 && sorted[j] > t; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = t
    }
    median = (n % 2) ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    return sprintf("%s %s %s", sorted[1], median, sorted[n])
}
function show(label, triple, format,    parts) {
    split(triple, parts, " ")
    printf "  %-24s " format " / " format " / " format "\n", label, parts[1], parts[2], parts[3]
}
{ ms[$1, $2] = $3; kb[$1, $2] = $4 }
END {
    split("program label bare", names, " ")
    split("program (main window),one-label window,bare window", titles, ",")
    print "time from exec to first paint, ms (min / median / max)"
    for (k = 1; k <= 3; k++) {
        for (r = 1; r <= runs; r++) v[r] = ms[names[k], r]
        show(titles[k], stats(v, runs), "%7.2f")
    }
    print "peak memory (VmHWM) at first paint, kB (min / median / max)"
    for (k = 1; k <= 3; k++) {
        for (r = 1; r <= runs; r++) v[r] = kb[names[k], r]
        show(titles[k], stats(v, runs), "%7d")
    }
    print "ratios, run by run within a round (min / median / max)"
    split("label bare", bases, " ")
    split("one-label window,bare window", baseTitles, ",")
    for (b = 1; b <= 2; b++) {
        for (r = 1; r <= runs; r++) v[r] = ms["program", r] / ms[bases[b], r]
        show("time, program / " (b == 1 ? "label" : "bare"), stats(v, runs), "%7.3f")
        for (r = 1; r <= runs; r++) v[r] = kb["program", r] / kb[bases[b], r]
        show("memory, program / " (b == 1 ? "label" : "bare"), stats(v, runs), "%7.3f")
    }
}' "$results"
