#!/usr/bin/env bash
# Prints, in apt's deb822 format, the Debian 12 archive entries of this machine's apt sources
# (/etc/apt/sources.list and sources.list.d, one-line and deb822 files alike), with their Types
# set to TYPE: `deb` for a root of our own that reaches the archive as apt-get here does,
# `deb-src` for fetching source packages. Entries of other archives are left out, since their
# keys need not be where the output is used.
#   tools/debian-archive.sh deb|deb-src
set -euo pipefail
type=${1:?usage: debian-archive.sh deb|deb-src}
suite='bookworm'
etc=${ZOOMRATH_APT_ETC:-/etc/apt}

{
  # deb822 files: every stanza whose Types include deb.
  for f in "$etc"/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    awk '
      function flush() { if (keep && !off && text != "") printf "%s\n", text; text = ""; keep = off = 0 }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { keep = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); next }
      /^Enabled:[[:space:]]*no/ { off = 1; next }
      { text = text $0 "\n" }
      END { flush() }
    ' "$f"
  done
  # One-line files: every "deb [options] URI suite components" line; of the options only
  # signed-by matters here.
  for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    awk '
      /^[[:space:]]*deb[[:space:]]/ {
        i = 2; signed = ""
        if ($2 ~ /^\[/) {
          while (i <= NF) {
            if ($i ~ /signed-by=/) { s = $i; sub(/.*signed-by=/, "", s); sub(/\]$/, "", s); signed = s }
            if ($i ~ /\]$/) { i++; break }
            i++
          }
        }
        printf "URIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
        for (j = i + 2; j <= NF; j++) printf " %s", $j
        printf "\n"
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }
    ' "$f"
  done
} | awk -v type="$type" -v suite="$suite" '
  # Keeps the stanzas of the Debian 12 suites (bookworm, bookworm-updates, bookworm-security...).
  BEGIN { RS = ""; FS = "\n" }
  {
    ours = 0
    for (i = 1; i <= NF; i++) {
      if ($i ~ /^Suites:/) {
        n = split(substr($i, 8), words, /[[:space:]]+/)
        for (w = 1; w <= n; w++) if (words[w] ~ ("^" suite "(-|$)")) ours = 1
      }
    }
    if (ours) printf "Types: %s\n%s\n\n", type, $0
  }
'
