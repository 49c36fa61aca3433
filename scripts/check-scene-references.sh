#!/usr/bin/env bash
# Fails when a header of the game's folders keeps a raw pointer to a UI object or to a
# component as a member (a field, or a container of them): anything kept past one call
# holds an Engine::Handle, which never dangles once its target is freed. Parameters and
# locals are not members and are not looked at.
#
# A component type is any class that derives from Engine::Component, directly or not,
# as declared anywhere in the repository.
#
#   bash scripts/check-scene-references.sh
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(services playfield flow dialogs navigation scene)

# Members that may stay raw pointers, one a line as "folder/File.h:Member  # why".
# Pointers to services, managers outside the scene and test doubles are no scene
# references, and the check does not look at them.
allowed='
navigation/Wiring.h:rateAppDialog        # WiredParts: the arguments of one wiring call,
navigation/Wiring.h:storeRateAppDialog   # read while it runs and never kept
navigation/Wiring.h:settingsDialog
navigation/Wiring.h:coins
navigation/Wiring.h:gameScreen
navigation/Wiring.h:homeScreen
navigation/Wiring.h:levelCompleteDialog
navigation/Wiring.h:buttons
navigation/Wiring.h:tiles
navigation/Wiring.h:wheel
'

# Every "class X ... : public A, public B" of the repository, as "X A B" lines.
classes=$(git ls-files '*.h' | xargs -d '\n' cat |
  tr '\n' ' ' | grep -oE '(class|struct) [A-Za-z_][A-Za-z0-9_]*( final)? *:[^{;]*\{' |
  sed -E 's/^(class|struct) ([A-Za-z0-9_]+)( final)? *:/\2 /; s/\{$//; s/(public|protected|private|virtual)//g; s/,/ /g; s/[A-Za-z0-9_]+:://g' || true)

# The closure of Component's descendants, plus UiObject.
kinds=$(awk '
  { for (i = 2; i <= NF; ++i) base[$1, ++count[$1]] = $i; names[$1] = 1 }
  END {
    kind["Component"] = 1
    do {
      grown = 0
      for (name in names) {
        if (name in kind) continue
        for (i = 1; i <= count[name]; ++i)
          if (base[name, i] in kind) { kind[name] = 1; grown = 1; break }
      }
    } while (grown)
    kind["UiObject"] = 1
    for (name in kind) print name
  }' <<<"$classes")

git ls-files -z -- "${folders[@]/%//*.h}" |
  xargs -0 awk -v kinds="$kinds" -v allowed="$allowed" '
    BEGIN {
      n = split(kinds, list, "\n")
      for (i = 1; i <= n; ++i) kind[list[i]] = 1
      n = split(allowed, lines, "\n")
      for (i = 1; i <= n; ++i) {
        sub(/^[[:space:]]+/, "", lines[i])
        sub(/[[:space:]]*#.*/, "", lines[i])
        if (lines[i] != "") ok[lines[i]] = 1
      }
    }
    FNR == 1 { depth = 0; opening = 0 }
    {
      text = $0
      sub(/\/\/.*/, "", text)
      # A declaration directly in a class body: not inside a function, not a function.
      if (depth > 0 && scope[depth] == "class" && text !~ /[()]/ &&
          text ~ /\*[^;]*[A-Za-z_][A-Za-z0-9_]*([[:space:]]*[={][^;]*)?;[[:space:]]*$/ &&
          text !~ /^[[:space:]]*(static|using|typedef|friend)[[:space:]]/)
        Check(FILENAME, FNR, text)
      # Track what each brace opens: a class body, or anything else.
      if (text ~ /^[[:space:]]*(class|struct)[[:space:]]/ && text !~ /;[[:space:]]*$/)
        opening = 1
      line = text
      while (match(line, /[{}]/)) {
        if (substr(line, RSTART, 1) == "{") {
          scope[++depth] = opening ? "class" : "block"
          opening = 0
        } else if (depth > 0) {
          --depth
        }
        line = substr(line, RSTART + 1)
      }
    }
    function Check(file, line, text,    declaration, member, rest, type) {
      declaration = text
      sub(/[[:space:]]*([={].*)?;[[:space:]]*$/, "", declaration)
      member = declaration
      sub(/^.*[^A-Za-z0-9_]/, "", member)
      # Every type named before a "*", qualified or not, also inside a container.
      rest = declaration
      while (match(rest, /[A-Za-z_][A-Za-z0-9_:]*[[:space:]]*\*/)) {
        type = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        sub(/[[:space:]]*\*$/, "", type)
        sub(/^.*::/, "", type)
        if (!(type in kind) || (file ":" member) in ok)
          continue
        printf "%s:%s: %s keeps a raw %s*; hold an Engine::Handle<%s>\n", file, line, member, type, type
        bad = 1
        return
      }
    }
    END {
      if (bad) {
        print "raw scene references kept as members (scripts/check-scene-references.sh)" > "/dev/stderr"
        exit 1
      }
    }' || exit 1
