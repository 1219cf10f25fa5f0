#!/usr/bin/env bash
# Formats every tracked and new C++ file in place.
cd "$(dirname "$0")/.." && git ls-files -co --exclude-standard -- '*.h' '*.cpp' | xargs -r clang-format -i
