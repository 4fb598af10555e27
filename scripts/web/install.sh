#!/usr/bin/env bash
# Installs what the browser build needs on a Debian 12 machine, and nothing else: Emscripten
# (with clang, lld, binaryen and node), acorn for its JS optimiser, dpkg-dev to unpack source
# packages, chromium for the browser tests. Adds a deb-src entry for this machine's own suite so
# `apt-get source` fetches the library sources at the versions the desktop build links.
# Quiet and quick when everything is there.
set -euo pipefail

packages=(emscripten node-acorn dpkg-dev chromium fonts-wqy-microhei python3)
srclist=/etc/apt/sources.list.d/duskhouse-src.sources

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
need_update=0

# Debian keeps its archives in deb822 files (debian.sources) or one-line lists; either way the
# deb-src entry copies the URIs and suites of the binary entries, so sources and binaries match.
have_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_src; then
  entry=$(python3 - <<'PY'
import glob, re
out = []
for f in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*")):
    try:
        text = open(f, encoding="utf-8").read()
    except OSError:
        continue
    if f.endswith(".sources"):
        for stanza in re.split(r"\n\s*\n", text):
            fields = {}
            for line in stanza.splitlines():
                if line.startswith("#") or ":" not in line:
                    continue
                k, v = line.split(":", 1)
                fields[k.strip()] = v.strip()
            if fields.get("Types", "").split() and "deb" in fields["Types"].split() \
                    and "debian" in fields.get("URIs", ""):
                fields["Types"] = "deb-src"
                out.append("\n".join(f"{k}: {v}" for k, v in fields.items()
                                     if k in ("Types", "URIs", "Suites", "Components", "Signed-By")))
    elif f.endswith(".list"):
        for line in text.splitlines():
            m = re.match(r"^deb\s+(.*debian.*)$", line.strip())
            if m:
                out.append("# " + line.strip())
                parts = m.group(1).split()
                opts = parts.pop(0) if parts[0].startswith("[") else ""
                out.append(f"Types: deb-src\nURIs: {parts[0]}\nSuites: {parts[1]}\n"
                           f"Components: {' '.join(parts[2:])}")
print("\n\n".join(out))
PY
)
  if [ -z "$entry" ]; then
    echo "web install: no Debian archive found in apt's sources; add a deb-src entry by hand" >&2
    exit 1
  fi
  echo "web install: adding $srclist"
  printf '%s\n' "$entry" | "${sudo[@]}" tee "$srclist" >/dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  "${sudo[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web install: installing ${missing[*]}"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
