#!/usr/bin/env bash
# Where the program's start-up time goes: user-space probes (perf probe) on the entry and return of
# the start-up steps, read in R runs of the program with the same library as startup_bench.sh,
# and the same points of the empty Qt window and of the one-line text window beside it. Prints the median wall time of each step in
# milliseconds. A step whose function is not found in the program is left out with a note, so the
# script goes on working while start-up changes.
#
# It needs perf, root (or a perf_event_paranoid that allows uprobes) and tracefs; the probes it
# adds are removed at its end. It only measures and prints. perf itself makes every run slower,
# so compare the steps with each other, not with startup_bench.sh's figures.
#
# usage: startup_phases.sh [BUILD_DIR]
# environment: ZUNTA_BENCH_RUNS (10), ZUNTA_BENCH_GAMES (999), ZUNTA_BENCH_DEFINITIONS (50).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${ZUNTA_BENCH_RUNS:-10}
games=${ZUNTA_BENCH_GAMES:-999}
definitions=${ZUNTA_BENCH_DEFINITIONS:-50}
timer=$build/tests/bench/zunta_map_timer
empty=$build/tests/bench/zunta_empty_window
text=$build/tests/bench/zunta_text_window
title="2008 Quarn ZUNTA —"
# A group of its own per run, so that two runs side by side do not remove each other's probes.
group=zbench$$
for f in "$build/zunta" "$build/zunta-tool" "$timer" "$empty" "$text"; do
  [[ -x $f ]] || { echo "startup_phases: $f is missing; build first (make build)" >&2; exit 1; }
done
command -v perf >/dev/null || { echo "startup_phases: perf is not installed" >&2; exit 1; }

bench_name=startup_phases
# shellcheck source=tests/bench/bench_session.sh
source "$(dirname "$0")/bench_session.sh"
remove_probes() {
  perf probe -q -d "$group:*" 2>/dev/null || true
}
cleanup_hooks+=(remove_probes)

if [[ ! -e /sys/kernel/tracing/uprobe_events ]]; then
  mount -t tracefs nodev /sys/kernel/tracing 2>/dev/null ||
    bench_fail "tracefs is not mounted at /sys/kernel/tracing and cannot be mounted"
fi
remove_probes

# label, then the beginning of the demangled name of every function that counts for it. A call
# inside another call of the same label is not counted again.
steps=(
  "fonts|zunta::LoadProgramFonts("
  "environment probe|zunta::ProbeEnvironment("
  "data locations|zunta::ChooseDataLocations("
  "file type registration|zunta::RegisterFileType("
  "settings: identifier|zunta::LoadApplicationId("
  "settings: sound switches|zunta::LoadSoundSwitches("
  "sound players, after the window shows|zunta::SoundModule::MakePlayer("
  "players file|zunta::LRNUsers::Init("
  "results file|zunta::LRNSesss::Init("
  "main window creation|zunta::MainWindow::MainWindow("
  "game list dialog creation|zunta::GamesDialog::GamesDialog("
  "library scan, beside on its own thread|zunta::ScanGameLibraries("
  "waiting for the library scan|zunta::EarlyStart::TakeGames("
  "opened game file|zunta::OpenGameFile("
  "game list filled|zunta::GamesDialog::GetGames("
  "first game on the table|zunta::MainWindow::TableLoad("
  "pseudonym check|zunta::CheckCurrentUser"
)
widgets=$(readlink -f "$(ldd "$build/zunta" | awk '/libQt6Widgets/ { print $3 }')")

# Probes the entry and the return of SYMBOL in BINARY as events NAME and NAME__return.
add_probe() {  # binary, event name, symbol
  perf probe -q --no-demangle -x "$1" -a "$group:$2=$3" >/dev/null 2>&1 &&
    perf probe -q --no-demangle -x "$1" -a "$group:$2=$3%return" >/dev/null 2>&1
}

start_x
echo "startup_phases: making $games games of $definitions definitions..."
make_program_folder
program=$work/program/zunta
cp "$empty" "$work/empty_window"
cp "$text" "$work/text_window"
cd "$work"

# The program's functions as "mangled|demangled", one nm pass for all steps. Two names of one
# address (a constructor's C1 and C2) are probed once.
nm "$program" | awk '$2 == "T" { print $1, $3 }' | sort -u -k1,1 | awk '{ print $2 }' >"$work/mangled"
c++filt <"$work/mangled" | paste -d'|' "$work/mangled" - >"$work/symbols"
labels="$work/labels"
: >"$labels"
index=0
for step in "${steps[@]}"; do
  label=${step%%|*}
  prefix=${step#*|}
  found=0
  while read -r mangled; do
    index=$(( index + 1 ))
    if add_probe "$program" "s$index" "$mangled"; then
      echo "s$index|$label" >>"$labels"
      found=1
    fi
  done < <(awk -F'|' -v p="$prefix" 'index($2, p) == 1 { print $1 }' "$work/symbols")
  [[ $found -eq 1 ]] || echo "startup_phases: no function for \"$label\" ($prefix); left out"
done
add_probe "$program" zmain main || bench_fail "cannot probe the program's main"
add_probe "$work/empty_window" emain main || bench_fail "cannot probe the empty window's main"
add_probe "$work/text_window" tmain main || bench_fail "cannot probe the text window's main"
perf probe -q --no-demangle -x "$widgets" -a "$group:qapp=_ZN12QApplicationC1ERiPPci%return" >/dev/null 2>&1 ||
  bench_fail "cannot probe QApplication in $widgets"
perf probe -q --no-demangle -x "$widgets" -a "$group:qexec=_ZN12QApplication4execEv" >/dev/null 2>&1 ||
  bench_fail "cannot probe QApplication::exec in $widgets"

# The events of one run as "milliseconds event", the time from the exec. Per-thread events: with
# one event per probe and CPU, every thread the program starts would copy them all, and the
# threads of the sound and D-Bus set-up would look many times dearer than they are.
record() {  # output, window name, command
  local out=$1 name=$2
  shift 2
  "$timer" --name "$name" -- perf record -q --per-thread --no-buildid --no-buildid-cache -e "$group:*" -e sched:sched_process_exec \
    -o "$out.data" "$@" >/dev/null 2>>"$work/programs.log" || bench_fail "a run showed no window"
  perf script -i "$out.data" -F time,event 2>/dev/null |
    awk '{ t = $1; sub(/:$/, "", t); e = $2; sub(/:$/, "", e); sub(/^[^:]*:/, "", e)
           if (e == "sched_process_exec") t0 = t
           if (t0 != "") printf "%.3f %s\n", (t - t0) * 1000, e }' >"$out"
}

# Per run: one line of "label ms" for every step, and the spans around them.
spans() {  # events file
  awk -v labels="$labels" '
    BEGIN { while ((getline line < labels) > 0) { split(line, f, "|"); label[f[1]] = f[2] } }
    { t = $1; e = $2 }
    e ~ /__return$/ { base = e; sub(/__return$/, "", base)
                      if (base in label) { l = label[base]; if (--depth[l] == 0) sum[l] += t - since[l] }
                      else if (base == "qapp" && !("qapp" in at)) at["qapp"] = t
                      next }
    e in label { l = label[e]; if (depth[l]++ == 0) since[l] = t; seen[l] = 1; next }
    (e == "zmain" || e == "emain" || e == "tmain" || e == "qexec") && !(e in at) { at[e] = t }
    END {
      m = ("zmain" in at) ? at["zmain"] : (("emain" in at) ? at["emain"] : at["tmain"])
      printf "exec to main|%.3f\n", m
      printf "main to QApplication made|%.3f\n", at["qapp"] - m
      inside = 0
      # A step on a thread of its own runs beside the others and takes no time from them; one
      # after the window shows takes none from the start.
      for (l in seen) { printf "  %s|%.3f\n", l, sum[l]; if (l !~ /beside|after/) inside += sum[l] }
      printf "QApplication made to exec(), besides the steps|%.3f\n", at["qexec"] - at["qapp"] - inside
      printf "exec to exec()|%.3f\n", at["qexec"]
    }' "$1"
}

# The first run of each writes what the later ones find; it is not counted.
record "$work/warmup.z" "$title" "$program"
record "$work/warmup.e" "Empty window" "$work/empty_window"
record "$work/warmup.t" "Text window" "$work/text_window"
for i in $(seq "$runs"); do
  record "$work/run$i.z" "$title" "$program"
  spans "$work/run$i.z" >>"$work/zunta.spans"
  record "$work/run$i.e" "Empty window" "$work/empty_window"
  spans "$work/run$i.e" >>"$work/empty.spans"
  record "$work/run$i.t" "Text window" "$work/text_window"
  spans "$work/run$i.t" >>"$work/text.spans"
done

# Medians per label, in the order the steps are listed above.
medians() {  # spans file
  local order=("exec to main" "main to QApplication made")
  local step
  for step in "${steps[@]}"; do order+=("  ${step%%|*}"); done
  order+=("QApplication made to exec(), besides the steps" "exec to exec()")
  local label
  for label in "${order[@]}"; do
    local values
    values=$(awk -F'|' -v l="$label" '$1 == l { print $2 }' "$1")
    [[ -n $values ]] || continue
    printf '  %-50s %8.1f\n' "$label" "$(median <<<"$values")"
  done
}

echo
echo "start-up steps, median of $runs runs under perf (ms)"
echo "zunta"
medians "$work/zunta.spans"
echo "empty window"
medians "$work/empty.spans"
echo "one line of text"
medians "$work/text.spans"
