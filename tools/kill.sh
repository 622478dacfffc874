#!/usr/bin/env bash
# Kills the real game at random moments while it plays Classic and Timed, then starts it again and checks that
# the saved game loads and agrees with what is shown (cells, score, best score, remaining time) and that coins
# and best scores never go back. RUNS kills (default 200) on one preferences folder; PRESET (default ci)
# names the build; SEED (default 1) makes the moments repeat.
#   tools/kill.sh            RUNS=20 tools/kill.sh
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-200}
PRESET=${PRESET:-ci}
SEED=${SEED:-1}
exe=${EXE:-build/$PRESET/app/tessel}
[ -x "$exe" ] || { cmake --preset "$PRESET" >/dev/null && cmake --build --preset "$PRESET" --target tessel; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tessel-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A copy of the game runs, so a build meanwhile cannot pull the executable from under the run.
cp "$exe" "$work/tessel"
exe="$work/tessel"
content=(--content "$PWD/content")
run() { "$exe" --headless --size 270x480 --data "$work/data" "${content[@]}" "$@" >"$work/out.txt" 2>&1; }

# Where the squares and slots are, for each mode's screen.
for mode in Classic Timed; do
    printf 'setpref tutorial int 1\nsetpref DailyBonusDay string 2999-01-01\nframes 30\nclick Canvas/MainMenu/Frame/%s\nwait 1\ndump %s\n' \
        "$mode" "$work/probe-$mode.json" >"$work/probe.txt"
    run --seed 1 --script "$work/probe.txt"
done
rm -rf "$work/data"

python3 - "$exe" "$work" "$RUNS" "$SEED" "$PWD/content" <<'PY'
import json, os, random, signal, subprocess, sys, time
exe, work, runs, seed, content = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
rng = random.Random(seed)
env = dict(os.environ)
def args(script, s):
    return [exe, "--headless", "--size", "270x480", "--data", work + "/data", "--content", content, "--seed", str(s),
            "--script", script]

def geometry(mode):
    d = json.load(open(f"{work}/probe-{mode}.json"))
    cells, slots = {}, {}
    for o in d["objects"]:
        if not o.get("activeInHierarchy") or "screenRect" not in o: continue
        x, y, w, h = o["screenRect"]
        if "Cell" in o["components"] and o["name"].startswith("Cell "):
            r, c = map(int, o["name"][5:].split(", ")); cells[(r, c)] = (x + w / 2, y + h / 2)
        if "CellDeck" in o["components"]:
            slots[int(o["name"].split()[-1])] = (x + w / 2, y + h / 2)
    return cells, slots

geo = {m: geometry(m) for m in ("Classic", "Timed")}
lift = 300 * 480 / 1920

def play_script(mode):
    cells, slots = geo[mode]
    lines = ["frames 30", f"click Canvas/MainMenu/Frame/{mode}", "wait 1"]
    for k in range(40):
        sx, sy = slots[rng.randrange(len(slots))]
        tx, ty = cells[rng.choice(list(cells))]
        ty += lift
        lines += [f"down {sx} {sy}", f"move {(sx + tx) / 2} {(sy + ty) / 2}", f"move {tx} {ty}", f"up {tx} {ty}",
                  "wait 0.3"]
        # Going to the background saves the game, as a phone does.
        if k % 2 == 1: lines += ["pause", "frames 2", "resume"]
    return "\n".join(lines) + "\nwait 600\n"

def prefs_of(path):
    try: return json.load(open(path))
    except Exception: return None
def value(prefs, key, default=0):
    return prefs[key]["value"] if prefs and key in prefs else default

failures, last, restored = [], {}, 0
for i in range(runs):
    mode = "Classic" if i % 2 == 0 else "Timed"
    open(f"{work}/play.txt", "w").write(("setpref tutorial int 1\nsetpref DailyBonusDay string 2999-01-01\n" if i == 0 else "") + play_script(mode))
    p = subprocess.Popen(args(f"{work}/play.txt", seed + i), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=env)
    time.sleep(rng.uniform(0.3, 4.0))
    p.send_signal(signal.SIGKILL); p.wait()

    check = (f"prefs {work}/before.json\nframes 30\nclick Canvas/MainMenu/Frame/{mode}\nwait 1.2\n"
             f"dump {work}/after.json\nprefs {work}/after-prefs.json\n")
    open(f"{work}/check.txt", "w").write(check)
    rc = subprocess.run(args(f"{work}/check.txt", seed + i), stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL, env=env).returncode
    def fail(why): failures.append(f"kill {i + 1} ({mode}): {why}")
    before = prefs_of(f"{work}/before.json")
    if rc != 0 or before is None: fail(f"the game did not start again cleanly (exit {rc})"); continue
    for key in ("Coins", "Score", "HighScore", "TimedBestScore"):
        if value(before, key) < last.get(key, 0): fail(f"{key} went back from {last[key]} to {value(before, key)}")
    saved = before.get(f"GameState_{mode}")
    dump = json.load(open(f"{work}/after.json"))
    level = next(o["state"] for o in dump["objects"] if "LevelManager" in o["components"])
    busy = {tuple(map(int, o["name"][5:].split(", "))) for o in dump["objects"]
            if "Cell" in o["components"] and o["name"].startswith("Cell ") and o["activeInHierarchy"]
            and o["state"]["busy"]}
    if saved:
        restored += 1
        record = json.loads(saved["value"])
        cells = {(r, c) for r, row in enumerate(record.get("levelRows", [])) for c, k in enumerate(row["cells"]) if k}
        if level.get("score") != record.get("score"): fail(f"score {level.get('score')} shown, {record.get('score')} saved")
        if level.get("bestScore", 0) < record.get("bestScore", 0): fail("the best score shown is below the saved one")
        if busy != cells: fail(f"{len(busy)} cells shown, {len(cells)} saved")
        if mode == "Timed":
            left = level.get("remainingSeconds", level.get("countdown", {}).get("remainingSeconds"))
            if left is None or not (0 <= record.get("remainingTime", -1) <= 90) or abs(left - record["remainingTime"]) > 2:
                fail(f"{left} s left shown, {record.get('remainingTime')} saved")
    elif busy and level.get("score", 0) != 0:
        fail("no saved game, yet the game came back with a score")
    after = prefs_of(f"{work}/after-prefs.json")
    for key in ("Coins", "Score", "HighScore", "TimedBestScore"):
        last[key] = max(value(before, key), value(after, key))
print(f"kills {runs} restored {restored} failures {len(failures)}")
for f in failures[:20]: print(f)
sys.exit(1 if failures else 0)
PY
