#!/usr/bin/env bash
# A long run through the real scene: GAMES games (default 100) of each mode in MODES (default Classic, Timed
# and Adventure), each mode back to back in one process, every drop chosen by the greedy player on the rules
# model and dragged by script. A lost Classic or Timed game is retried from its Failed popup; Adventure plays
# the levels in turn from level 1: a won level goes on with Next, a lost one is retried from its lost card,
# or skipped after two losses. Built with PRESET (default asan: AddressSanitizer and UBSan); the run fails on
# any sanitizer report, on a game screen that stops agreeing with the model (the best score it made; each
# Adventure level won or lost as the model's), or when the memory in use at the end of the run is more than
# GROWTH percent (default 10) above what it was after the first tenth.
# A game still going after MOVES drops (default 400) is ended by the developer keys' loss. KEEP=1 leaves the
# run's folder (scripts, dumps, logs) in place to look at.
#   tools/soak.sh            GAMES=5 PRESET=ci tools/soak.sh            MODES=adventure GAMES=20 tools/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
GAMES=${GAMES:-100}
PRESET=${PRESET:-asan}
SEED=${SEED:-1}
GROWTH=${GROWTH:-10}
MODES=${MODES:-classic timed adventure}
MOVES=${MOVES:-400}
if [ "${SKIP_BUILD:-0}" != 1 ] && [ -z "${EXE:-}" ]; then
    cmake --preset "$PRESET" >/dev/null
    cmake --build --preset "$PRESET" --target tessel
fi
exe=${EXE:-build/$PRESET/app/tessel}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessel-soak.XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
# A copy of the game runs, so a build meanwhile cannot pull the executable from under the run.
cp "$exe" "$work/tessel"
exe="$work/tessel"
run_game() { "$exe" --content "$PWD/content" "$@"; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
[ -f tools/lsan.supp ] && export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
failed=0
for mode in $MODES; do
    Mode=${mode^}
    start="setpref tutorial int 1\nsetpref DailyBonusDay string 2999-01-01\nframes 30\nclick Canvas/MainMenu/Frame/$Mode\nwait 1\n"
    rm -f "$work"/end-*.json
    if [ "$mode" = adventure ]; then
        # A game screen of every board size the levels have: the first level of each size, opened from the
        # map's Play as the highest level open.
        geometry=()
        for n in $(python3 - "$PWD/content/Levels" <<'PY'
import json, os, re, sys
seen = {}
for f in os.listdir(sys.argv[1]):
    m = re.fullmatch(r"Level_(\d+)\.json", f)
    if not m: continue
    d = json.load(open(os.path.join(sys.argv[1], f)))
    size, n = (d["rows"], d["columns"]), int(m.group(1))
    seen[size] = min(seen.get(size, n), n)
print(" ".join(str(n) for n in sorted(seen.values())))
PY
        ); do
            printf "setpref Level int $n\n${start}click Canvas/Map/Tiled/Frame/Play\nwait 2.5\ndump $work/probe-$n.json\n" \
                >"$work/probe.txt"
            run_game --headless --size 270x480 --seed "$SEED" --data "$work/probe-data" --script "$work/probe.txt" \
                >"$work/probe-out.txt" 2>&1
            rm -rf "$work/probe-data"
            geometry+=(--geometry "$work/probe-$n.json")
        done
        run_game --bot levels --games "$GAMES" --seed "$SEED" --moves "$MOVES" "${geometry[@]}" \
            --script-out "$work/games.txt"
        start="${start}click Canvas/Map/Tiled/Frame/Play\nwait 2.5\n"
    else
        printf "${start}dump $work/probe.json\n" >"$work/probe.txt"
        run_game --headless --size 270x480 --seed "$SEED" --data "$work/probe-data" --script "$work/probe.txt" \
            >"$work/probe-out.txt" 2>&1
        rm -rf "$work/probe-data"
        run_game --bot "$mode" --games "$GAMES" --seed "$SEED" --moves "$MOVES" --player greedy \
            --geometry "$work/probe.json" --script-out "$work/games.txt"
    fi
    { printf "$start"; cat "$work/games.txt"; printf "wait 4\ndump $work/end.json\nprefs $work/prefs.json\n"; } \
        >"$work/run.txt"
    echo "soak: $GAMES $Mode games, $(grep -c '^up ' "$work/run.txt") drops"
    t0=$SECONDS
    # Started directly (not through the function) so that $! is the game itself, whose memory is sampled.
    "$exe" --content "$PWD/content" --headless --dev-keys --fixed-dt 0.0333 --size 270x480 --seed "$SEED" --data "$work/data-$mode" \
        --script "$work/run.txt" >"$work/out-$mode.txt" 2>&1 &
    pid=$!
    : >"$work/rss-$mode.txt"
    while kill -0 "$pid" 2>/dev/null; do
        awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/rss-$mode.txt" || true
        sleep 2
    done
    rc=0
    wait "$pid" || rc=$?
    echo "soak: $Mode took $((SECONDS - t0)) s"
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/out-$mode.txt" >/dev/null; then
        echo "soak: $Mode: the sanitizers reported:"
        grep -E -A12 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/out-$mode.txt" | head -40
        failed=1
    fi
    [ "$rc" = 0 ] || { echo "soak: $Mode: the run ended with code $rc"; tail -5 "$work/out-$mode.txt"; failed=1; }
    expected=$(awk '/^# best / {print $3}' "$work/games.txt")
    python3 - "$work" "$mode" "$GAMES" "$GROWTH" "${expected:-0}" <<'PY' || failed=1
import json, re, sys
work, mode, games, growth, expected = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
prefs = json.load(open(f"{work}/prefs.json"))
loads = prefs.get("GameCount", {}).get("value", 0)
rss = [int(x) for x in open(f"{work}/rss-{mode}.txt").read().split()]
if mode == "adventure":
    # Each attempt's end as the model played it: the level, won or lost.
    attempts = re.findall(r"^# attempt (\d+) level (\d+) (won|lost)", open(f"{work}/games.txt").read(), re.M)
    games = len(attempts)
    ok, wins = True, 0
    for k, level, result in attempts:
        state = {}
        try:
            for o in json.load(open(f"{work}/end-{k}.json"))["objects"]:
                if "LevelManager" in o["components"]: state = o["state"]
        except (OSError, ValueError):
            pass
        want = "Win" if result == "won" else "Failed"
        wins += result == "won"
        if state.get("level") != f"Levels/Level_{level}" or state.get("gameStatus") != want:
            print(f"soak: adventure: attempt {k} should have ended level {level} {result}, the scene shows "
                  f"{state.get('level')} {state.get('gameStatus')}")
            ok = False
            break
    print(f"soak: adventure: {games} attempts, {wins} levels won, as the model played them")
    ok = ok and loads >= games
else:
    best = prefs.get("Score" if mode == "classic" else "TimedBestScore", {}).get("value", 0)
    ok = loads >= games and best == expected
def median(xs): return sorted(xs)[len(xs) // 2] if xs else 0
# Memory after warming up (the second tenth of the run) against the last tenth; a short run has too few
# samples to tell and is not judged on it.
n = len(rss)
early = median(rss[n // 10: n // 5 + 1])
late = median(rss[-max(1, n // 10):])
grew = 100.0 * (late - early) / early if early and n >= 30 else 0.0
print(f"soak: {mode}: {loads} games started, memory {early // 1024} MB after the first tenth, "
      f"{late // 1024} MB at the end ({grew:+.1f}%)")
if not ok and mode == "adventure": print(f"soak: {mode}: {loads} of {games} levels were started")
elif not ok: print(f"soak: {mode}: {loads} of {games} games were played, best score {best} where the model made {expected}")
if grew > growth: print(f"soak: {mode}: memory grew by more than {growth}%")
sys.exit(0 if ok and grew <= growth else 1)
PY
done
[ "$failed" = 0 ] && echo "soak: passed" || { echo "soak: FAILED"; exit 1; }
