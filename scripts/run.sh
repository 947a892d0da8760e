#!/usr/bin/env bash
# Sets everything up, builds, and starts a program: scripts/run.sh [Stowmaster|Bolttrace] [args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build
prog=${1:-Stowmaster}; shift || true
exec "$root/build/programs/$prog" "$@"
