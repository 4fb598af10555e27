#!/usr/bin/env bash
# Runs every benchmark binary of a built tree with the same settings, keeps each one's JSON and
# writes a summary (bench/results/summary.json and summary.md, the table also printed).
#
#   scripts/bench.sh [build-dir]          (make bench: build/release)
#
# Settings (environment):
#   BENCH_REPS=3        repetitions of every benchmark; the table shows their median and spread
#   BENCH_CORES=0,1     pin every run to these cores (taskset) and give llvmpipe as many
#                       rasteriser threads; unset: the whole machine
#   BENCH_FILTER=regex  only the benchmarks matching (Google Benchmark's --benchmark_filter)
#   BENCH_ONLY="render ui"  only these binaries (bench_<name>)
# bench_game plays the real chapters headless (frame, phases, allocations, load, enemy scaling,
# a whole process's peak memory); the table ends with its goals and whether they are met.
# The window benchmark draws through SDL's offscreen driver (llvmpipe), without a display.
# Figures move with what else the machine runs: the header shows the load when it started.
set -euo pipefail
build=${1:-build/release}
reps=${BENCH_REPS:-3}
out=bench/results
mkdir -p "$out"

if ! ls "$build"/bench_* >/dev/null 2>&1; then
  echo "bench.sh: no bench_* binaries in $build (build the tree first: make build)" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/bench_pin.sh"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "bench: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $load," \
  "cores ${BENCH_CORES:-all}, $reps repetitions"
ran=()
for b in "$build"/bench_*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  name=$(basename "$b")
  if [ -n "${BENCH_ONLY:-}" ] && ! grep -qw "${name#bench_}" <<<"$BENCH_ONLY"; then continue; fi
  echo "== $name"
  args=(--benchmark_out="$out/$name.json" --benchmark_out_format=json
        --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true)
  [ -n "${BENCH_FILTER:-}" ] && args+=(--benchmark_filter="$BENCH_FILTER")
  if ! "${pin[@]}" "$b" "${args[@]}"; then
    echo "bench.sh: $name failed" >&2
    continue
  fi
  ran+=("$out/$name.json")
done
# The window build's whole-process figures (start-up, memory in chapter 1): BENCH_ONLY=window
# alone, or with everything; skipped with a line when the build has no window.
window_json=
if [ -z "${BENCH_ONLY:-}" ] || grep -qw window <<<"$BENCH_ONLY"; then
  if [ -x "$build/duskhouse" ] && [ -x "$(dirname "$0")/bench_window.sh" ]; then
    echo "== window (scripts/bench_window.sh)"
    rm -f "$out/window.json"
    if BENCH_OUT="$out" "$(dirname "$0")/bench_window.sh" "$build"; then
      window_json="$out/window.json"
    else
      echo "bench.sh: the window figures failed (a build without the window?)" >&2
    fi
  fi
fi
[ ${#ran[@]} -gt 0 ] || [ -n "$window_json" ] || { echo "bench.sh: nothing ran" >&2; exit 1; }

BENCH_WINDOW_JSON="$window_json" python3 - "$out" "${BENCH_CORES:-all}" "${ran[@]}" <<'EOF'
import json, os, sys
out, cores, files = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = []
for f in files:
    data = json.load(open(f))
    by = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        agg = b.get("aggregate_name", "")
        by.setdefault(name, {})[agg or "median"] = b
    for name, aggs in by.items():
        med = aggs.get("median")
        if med is None:
            continue
        skip = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "family_index",
                "per_family_instance_index", "repetitions", "repetition_index", "threads",
                "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
                "error_message"}
        counters = {k: v for k, v in med.items() if k not in skip and isinstance(v, (int, float))}
        spread = None
        if "cv" in aggs:
            spread = aggs["cv"]["real_time"]
        elif "stddev" in aggs and aggs.get("mean", {}).get("real_time"):
            spread = aggs["stddev"]["real_time"] / aggs["mean"]["real_time"]
        rows.append({"binary": os.path.basename(f)[:-5], "benchmark": name,
                     "median_real": med["real_time"], "median_cpu": med["cpu_time"],
                     "unit": med.get("time_unit", "ns"), "spread_cv": spread,
                     "error": med.get("error_message"), "counters": counters})
window = os.environ.get("BENCH_WINDOW_JSON")
if window and os.path.exists(window):
    w = json.load(open(window))
    rows.append({"binary": "window", "benchmark": "startup_to_first_frame",
                 "median_real": w["startup_s"]["median"] * 1000, "median_cpu": None, "unit": "ms",
                 "spread_cv": None, "error": None, "counters": {"slowest_ms": w["startup_s"]["max"] * 1000}})
    rows.append({"binary": "window", "benchmark": "chapter1_peak_rss",
                 "median_real": w["chapter1_peak_rss_mb"]["median"], "median_cpu": None, "unit": "MB",
                 "spread_cv": None, "error": None,
                 "counters": {"highest_mb": w["chapter1_peak_rss_mb"]["max"], "frames": w["chapter1_peak_rss_mb"]["frames"]}})
    if w.get("chapter1_peak_rss_x11_mb"):
        x = w["chapter1_peak_rss_x11_mb"]
        rows.append({"binary": "window", "benchmark": "chapter1_peak_rss_x11",
                     "median_real": x["median"], "median_cpu": None, "unit": "MB", "spread_cv": None,
                     "error": None, "counters": {"highest_mb": x["max"], "frames": x["frames"]}})
context = json.load(open(files[0])).get("context", {}) if files else {}
summary = {"cores": cores, "host": context.get("host_name"), "date": context.get("date"),
           "num_cpus": context.get("num_cpus"), "load_avg": context.get("load_avg"),
           "rows": rows}
json.dump(summary, open(os.path.join(out, "summary.json"), "w"), indent=1)

def num(v):
    if v is None:
        return "-"
    a = abs(v)
    return f"{v:.3g}" if a < 100 else f"{v:.0f}"

lines = [f"Cores: {cores}; host {context.get('host_name')}, {context.get('num_cpus')} cpus, "
         f"load {', '.join(f'{x:.1f}' for x in context.get('load_avg', []))}", "",
         "| binary | benchmark | median (wall) | median (cpu) | spread (cv) | counters (median) |",
         "|---|---|---|---|---|---|"]
for r in rows:
    cs = ", ".join(f"{k}={num(v)}" for k, v in sorted(r["counters"].items())
                   if not k.startswith(("us.", "ms.")))  # per-system detail: in the JSON
    if r["error"]:
        cs = "skipped: " + r["error"]
    cv = "-" if r["spread_cv"] is None else f"{100 * r['spread_cv']:.1f}%"
    lines.append(f"| {r['binary']} | {r['benchmark']} | {num(r['median_real'])} {r['unit']} | "
                 f"{num(r['median_cpu'])} {r['unit']} | {cv} | {cs} |")
# The game's goals, checked on the medians above (bench_game).
goals = [
    ("BM_ChapterFrame/game", "median_us", 100, "chapter 1 frame median (us)"),
    ("BM_ChapterFrame/game", "p99_us", 300, "chapter 1 frame p99 (us)"),
    ("BM_ChapterFrame/game2", "median_us", 100, "chapter 2 frame median (us)"),
    ("BM_ChapterFrame/game2", "p99_us", 300, "chapter 2 frame p99 (us)"),
    ("BM_ChapterFrame/game", "quiet_allocs_per_frame", 0, "chapter 1 allocations per quiet frame"),
    ("BM_ChapterFrame/game2", "quiet_allocs_per_frame", 0, "chapter 2 allocations per quiet frame"),
    ("BM_ChapterFrame/game", "quiet_bullet_heap_per_frame", 0, "chapter 1 Bullet heap blocks per quiet frame"),
    ("BM_ChapterFrame/game2", "quiet_bullet_heap_per_frame", 0, "chapter 2 Bullet heap blocks per quiet frame"),
    ("BM_SceneLoad/game", None, 100, "chapter 1 scene load (ms)"),
    ("BM_SceneLoad/game2", None, 100, "chapter 2 scene load (ms)"),
    ("BM_SceneLoadWarm/game", None, 10, "chapter 1 scene load, loaded before in the process (ms)"),
    ("BM_SceneLoadWarm/game2", None, 5, "chapter 2 scene load, loaded before in the process (ms)"),
    ("BM_ChapterFrame/game", "max_us", 2000, "chapter 1 largest frame after the first second (us)"),
    ("BM_ChapterFrame/game2", "max_us", 2000, "chapter 2 largest frame after the first second (us)"),
    ("BM_EnemyScaling/300", "slope_us_per_enemy", 6, "cost per extra enemy (us)"),
    ("BM_PeakMemoryChapter1", "peak_rss_mb", 40, "chapter 1 peak memory headless (MB)"),
    ("startup_to_first_frame", None, 1000, "window start-up to the first frame (ms)"),
    ("chapter1_peak_rss", None, 150, "chapter 1 peak memory in the window (MB)"),
    ("chapter1_peak_rss_x11", None, 150, "chapter 1 peak memory in an X11 window (MB)"),
]
checked = []
for prefix, counter, limit, what in goals:
    row = next((r for r in rows if r["benchmark"].startswith(prefix)), None)
    if row is None or row["error"]:
        continue
    value = row["counters"].get(counter) if counter else row["median_real"]
    if value is None:
        continue
    checked.append(f"| {what} | {num(value)} | {num(limit)} | {'yes' if value <= limit else 'NO'} |")
if checked:
    lines += ["", "| goal | measured | at most | met |", "|---|---|---|---|"] + checked
summary["goals"] = checked
json.dump(summary, open(os.path.join(out, "summary.json"), "w"), indent=1)
table = "\n".join(lines) + "\n"
open(os.path.join(out, "summary.md"), "w").write(table)
print()
print(table)
print(f"written: {out}/summary.json, {out}/summary.md and one JSON per binary")
# A benchmark whose data did not load measured nothing: the run fails, one line each.
failed = [r for r in rows if r["error"]]
for r in failed:
    print(f"bench.sh: {r['binary']} {r['benchmark']} failed: {r['error']}", file=sys.stderr)
sys.exit(1 if failed else 0)
EOF
