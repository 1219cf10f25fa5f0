#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the sources of src/ and tools/
# (headers through its header filter) and exits non-zero on any finding.
#   tools/tidy.sh              every source file
#   tools/tidy.sh FILE...      only these
# It needs only the default preset's compilation database, which configuring makes.
# JOBS (default 3) sets how many files are checked side by side. Slow: it is
# not part of ./check.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$root_dir"

jobs="${JOBS:-3}"
configure_preset default

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# clang-tidy cannot read GCC's precompiled headers: drop them from every command.
python3 - build/default/compile_commands.json "$work/compile_commands.json" <<'EOF'
import json, shlex, sys

def strip(args):
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
            continue
        if (a.startswith("-include") and "cmake_pch" in a) or a == "-Winvalid-pch" or a.startswith("-fpch-"):
            i += 1
            continue
        out.append(a)
        i += 1
    return out

entries = json.load(open(sys.argv[1]))
for e in entries:
    if "arguments" in e:
        e["arguments"] = strip(e["arguments"])
    else:
        e["command"] = shlex.join(strip(shlex.split(e["command"])))
json.dump(entries, open(sys.argv[2], "w"), indent=1)
EOF

if [ $# -gt 0 ]; then
  for f in "$@"; do realpath "$f"; done >"$work/files"
else
  # Only what the build compiles: a source left out of this platform's build has no command.
  python3 -c '
import json, os, sys
for e in json.load(open(sys.argv[1])):
    print(os.path.normpath(os.path.join(e["directory"], e["file"])))
' "$work/compile_commands.json" | sort -u >"$work/compiled"
  git ls-files -- 'src/*.cpp' 'tools/*.cpp' | sed "s|^|$root_dir/|" | sort | comm -12 - "$work/compiled" >"$work/files"
fi
echo "clang-tidy: $(wc -l <"$work/files") files, $jobs at a time"

# Each file reports into its own log, so that parallel runs do not interleave;
# a file that clang-tidy could not finish leaves a .failed mark.
mkdir -p "$work/out"
nl -ba -w1 -s' ' "$work/files" | xargs -r -P "$jobs" -L1 bash -c \
  'clang-tidy -p "$0" --quiet "$2" >"$0/out/$1.log" 2>"$0/out/$1.err" || echo "$2" >"$0/out/$1.failed"' "$work"

# A header's findings come once from every file that includes it: each is shown and counted once.
python3 - "$work/out" <<'EOF'
import collections, glob, os, re, sys

out = sys.argv[1]
head = re.compile(r"^\S+:\d+:\d+: (warning|error): .*\[([\w.,-]+)\]$")
seen, order = {}, []
logs = sorted(glob.glob(os.path.join(out, "*.log")), key=lambda p: int(os.path.basename(p).split(".")[0]))
for log in logs:
    block = None
    for line in open(log, errors="replace"):
        m = head.match(line.rstrip("\n"))
        if m:
            key = line.rstrip("\n")
            block = None
            if key not in seen:
                block = seen[key] = [line]
                order.append((key, m.group(2)))
        elif block is not None:
            block.append(line)
for key, _ in order:
    sys.stdout.write("".join(seen[key]))
for check, n in collections.Counter(check for _, check in order).most_common():
    print(f"{n:6} {check}")
# A failure with no finding to show for it (a crash, a missing command) is shown with its own output.
failed = sorted(glob.glob(os.path.join(out, "*.failed")))
if failed and not order:
    for mark in failed:
        print(f"clang-tidy failed on {open(mark).read().strip()}", file=sys.stderr)
        sys.stderr.write(open(mark[: -len(".failed")] + ".err", errors="replace").read())
if order or failed:
    print(f"clang-tidy: {len(order)} findings", file=sys.stderr)
    sys.exit(1)
print("clang-tidy: clean")
EOF
