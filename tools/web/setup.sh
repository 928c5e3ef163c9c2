#!/usr/bin/env bash
# Installs the browser build's Debian packages (tools/web/packages.txt) that are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$here/../setup.sh" "$here/packages.txt"
