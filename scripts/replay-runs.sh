#!/usr/bin/env bash
# A player's session recorded as a player has it, played back under another clock: windowed and
# paced under Xvfb, with no --seed (each boss seeds from the clock), two games (the second on
# into the stage-1 boss's fight, whose random choices the seeds decide); then each replay played
# headless and --fast. Each must end where it ended and give the same trace, frame for frame.
# Usage: scripts/replay-runs.sh BUILD_DIR   (two and a half minutes: the session is paced)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
game="$build/orbelune"
data="$build/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fire held, the ship weaving up and down; game 1 is left at pass 300, game 2 at 7400, some
# 2000 frames into the boss's fight.
{
    bench/weave.sh 3 200
    printf '300 Escape down\n301 Escape up\n'
    bench/weave.sh 310 7300
    printf '7400 Escape down\n7401 Escape up\n'
} >"$work/session.input"

echo "a paced, windowed session under Xvfb, no --seed (about two and a half minutes)"
start=$(date +%s)
HOME=$work XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --windowed --scale 1 --invincible --data "$data" --input "$work/session.input" \
    --frames 7410 --trace "$work/session.jsonl" --record "$work/run.replay" \
    >"$work/session.txt" 2>&1 || { cat "$work/session.txt"; echo "the session failed"; exit 1; }
echo "  $(($(date +%s) - start)) s"
cat "$work/session.txt"
for f in run.replay run-2.replay; do
    [ -f "$work/$f" ] || { echo "no $f: one replay a game"; exit 1; }
done
[ ! -e "$work/run-3.replay" ] || { echo "a third replay for two games"; exit 1; }

status=0
for f in run.replay run-2.replay; do
    "$build/orbelune" --headless --fast --data "$data" --play "$work/$f" \
        --trace "$work/$f.jsonl" >"$work/$f.txt" 2>&1 || status=$?
    cat "$work/$f.txt"
    [ "$status" -eq 0 ] || { echo "$f did not play back (status $status)"; exit 1; }
    grep -q "played back as recorded" "$work/$f.txt" || { echo "$f: no verdict"; exit 1; }
done

# The game frames of the session, game by game, against each playing: every key but the pass
# number and the sounds (a real sound device runs on its own clock).
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def rows(name):
    return [json.loads(line) for line in open(f"{work}/{name}")]
session = rows("session.jsonl")
games, current = [], None
for r in session:
    live = r["mode"] == "game" and r["paused"] == 0
    if live and current is None:
        current = []
        games.append(current)
    if not live and r["mode"] != "game":
        current = None
    if live:
        current.append(r)
assert len(games) == 2, f"{len(games)} games in the session"
seeds = [l for l in open(f"{work}/run-2.replay") if l.startswith("seeds")][0].split()[1:]
assert seeds and seeds != ["7"], f"the second game's seeds: {seeds}"
for name, recorded in zip(["run.replay", "run-2.replay"], games):
    played = rows(f"{name}.jsonl")
    assert len(played) == len(recorded), f"{name}: {len(played)} frames played of {len(recorded)}"
    for i, (a, b) in enumerate(zip(recorded, played)):
        for key in a:
            if key not in ("n", "snd") and a[key] != b[key]:
                sys.exit(f"{name}: game frame {i}: {key} {a[key]} recorded, {b[key]} played")
    print(f"  {name}: {len(played)} game frames the same, frame for frame "
          f"(score {recorded[-1]['score']})")
print(f"  the second game's seeds: {' '.join(seeds)}")
PY

# The seeds decided the second game: with a seed whose first draw sends the stage-1 boss (four
# paths) down another path, the boss flies elsewhere.
other=$(python3 - "$work/run-2.replay" <<'PY'
import sys
seed = int([l for l in open(sys.argv[1]) if l.startswith("seeds")][0].split()[1])
first = lambda s: ((s * 214013 + 2531011) % 2**32 >> 16 & 0x7FFF) % 4
print(next(s for s in range(1, 100) if first(s) != first(seed)))
PY
)
sed "s/^seeds .*/seeds $other/" "$work/run-2.replay" >"$work/other.replay"
"$build/orbelune" --headless --fast --data "$data" --play "$work/other.replay" \
    --trace "$work/other.jsonl" >/dev/null 2>&1 || true
python3 - "$work/run-2.replay.jsonl" "$work/other.jsonl" <<'PY' ||
import json, sys
a, b = ([(r["bX"], r["bY"], r["bPath"]) for r in map(json.loads, open(f))] for f in sys.argv[1:])
sys.exit(0 if a != b else 1)
PY
    { echo "the boss flew the same with seed $other: the session is too short"; exit 1; }
echo "  with other seeds the boss flies elsewhere"
