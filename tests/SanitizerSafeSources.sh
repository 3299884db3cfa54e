#!/usr/bin/env bash
# Fails when a source of the project uses std::regex. GCC 12 compiles <regex> with false
# -Wmaybe-uninitialized warnings under -fsanitize=address,undefined, so with warnings as errors
# the sanitizer build (tools/test --sanitize) stops on such a source, while the plain build shows
# nothing. CI compiles only part of the sources under the sanitizers (tools/test --sanitize-short);
# this keeps the one construct out that has broken it twice.
#   SanitizerSafeSources.sh <source root>
set -euo pipefail
root=$1
found=$(cd "$root" && grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<regex>' src tests tools bench || true)
if [ -n "$found" ]; then
  echo "These sources include <regex>, which GCC 12 cannot compile without warnings under the"
  echo "sanitizers (tools/test --sanitize); read the text without it:"
  echo "$found"
  exit 1
fi
echo "No source includes <regex>."
