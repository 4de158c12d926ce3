#!/usr/bin/env bash
# Compares the review scheduler with ts-fsrs 5.4.2, the FSRS authors'
# reference: installs it once, pinned, under build/oracles/ts-fsrs (Node and
# npm from Debian, installed when missing), plays the table of histories in
# tests/differential/ts_fsrs_histories.mjs through it and hands the outcomes
# to the comparer given as the argument (fsrs_differential).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
comparer=$1
oracle="$root/build/oracles/ts-fsrs"
version=5.4.2

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing=()
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Once per build tree; several runs at once (CTest's -j) share the install
# through a lock.
mkdir -p "$oracle"
(
  flock 9
  installed=$(node -p "require('$oracle/node_modules/ts-fsrs/package.json').version" 2>/dev/null || true)
  if [ "$installed" != "$version" ]; then
    npm install --prefix "$oracle" --no-audit --no-fund --no-save --loglevel=error "ts-fsrs@$version" >/dev/null
  fi
) 9>"$oracle.lock"

# Node finds ts-fsrs beside the script it runs.
cp "$root/tests/differential/ts_fsrs_histories.mjs" "$oracle/"
outcomes="$oracle/outcomes.txt"
node "$oracle/ts_fsrs_histories.mjs" > "$outcomes"
"$comparer" "$outcomes"
