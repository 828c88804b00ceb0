# Shared by the whole-run checks: run the game headless and read its --report.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# field NAME JSON: the raw value of a top-level or creature field.
field() { grep -o "\"$1\":[^,}]*" <<<"$2" | head -n1 | cut -d: -f2- | tr -d '"'; }
position() { grep -o '"position":\[[^]]*\]' <<<"$1" | sed 's/.*\[//; s/\]//'; }
run() {  # run SECONDS [SCRIPT]
  local dir
  dir="$(mktemp -d -p "$work")"
  if [ -n "${2:-}" ]; then
    "$game" --headless --seconds "$1" --report --data-dir "$dir" --script "$2" | tail -n1
  else
    "$game" --headless --seconds "$1" --report --data-dir "$dir" | tail -n1
  fi
}
fail() { echo "$*"; exit 1; }
