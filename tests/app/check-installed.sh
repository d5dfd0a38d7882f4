#!/usr/bin/env bash
# Checks the installed desktop integration in a staging prefix, and the Windows resources.
#   check-installed.sh stage PREFIX CMAKE BUILD-DIR
#   check-installed.sh desktop-entry|polkit-action|icons PREFIX
#   check-installed.sh windows SOURCE-DIR ICON-DIR WORK-DIR
# Exit code 77 means skipped.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }

part=$1
case $part in
stage)
    prefix=$2 cmake=$3 build=$4
    rm -rf "$prefix"
    "$cmake" --install "$build" --prefix "$prefix"
    ;;

desktop-entry)
    prefix=$2
    entry=$prefix/share/applications/tessel-harbor.desktop
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    need desktop-file-validate
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    grep -qx "Exec=pkexec $prefix/bin/tessel-harbor" "$entry" ||
        fail "Exec does not start $prefix/bin/tessel-harbor through pkexec: $(grep '^Exec=' "$entry")"
    grep -qx "Icon=tessel-harbor" "$entry" || fail "Icon is not tessel-harbor"
    grep -qx "Categories=System;Archiving;" "$entry" || fail "Categories are not System;Archiving;"
    [ -x "$prefix/bin/tessel-harbor" ] || fail "no executable at $prefix/bin/tessel-harbor"
    ;;

polkit-action)
    prefix=$2
    policy=$prefix/share/polkit-1/actions/org.tessel-harbor.pkexec.policy
    [ -f "$policy" ] || fail "no polkit action at $policy"
    need xmllint
    xmllint --noout "$policy" || fail "$policy is not well-formed XML"
    dtd=/usr/share/polkit-1/policyconfig-1.dtd
    if [ -f "$dtd" ]; then
        xmllint --noout --dtdvalid "$dtd" "$policy" || fail "$policy does not follow $dtd"
    fi
    annotation() {
        xmllint --xpath "string(/policyconfig/action/annotate[@key='$1'])" "$policy"
    }
    path=$(annotation org.freedesktop.policykit.exec.path)
    [ "$path" = "$prefix/bin/tessel-harbor" ] || fail "exec.path names '$path', not $prefix/bin/tessel-harbor"
    [ -x "$path" ] || fail "exec.path $path is not an installed executable"
    [ "$(annotation org.freedesktop.policykit.exec.allow_gui)" = true ] || fail "exec.allow_gui is not true"
    for key in allow_any allow_inactive allow_active; do
        value=$(xmllint --xpath "string(/policyconfig/action/defaults/$key)" "$policy")
        [ "$value" = auth_admin ] || fail "$key is '$value', not auth_admin"
    done
    ;;

icons)
    prefix=$2
    found=0
    for icon in "$prefix"/share/icons/hicolor/*/apps/tessel-harbor.png; do
        [ -f "$icon" ] || skip "no icons installed (the application picture is not there yet)"
        folder=$(basename "$(dirname "$(dirname "$icon")")")
        [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
        # The PNG header holds width and height as big-endian numbers at bytes 16 to 23.
        read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
        width=$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))
        height=$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))
        [ "$folder" = "${width}x${height}" ] || fail "$icon is ${width}x${height} in the folder $folder"
        found=$((found + 1))
    done
    [ -f "$prefix/share/icons/hicolor/256x256/apps/tessel-harbor.png" ] || fail "no 256x256 icon"
    echo "$found icon sizes match their folders"
    ;;

windows)
    source=$2 icons=$3 work=$4
    need xmllint
    manifest=$source/tessel-harbor.manifest
    xmllint --noout "$manifest" || fail "$manifest is not well-formed XML"
    level=$(xmllint --xpath "string(//*[local-name()='requestedExecutionLevel']/@level)" "$manifest")
    access=$(xmllint --xpath "string(//*[local-name()='requestedExecutionLevel']/@uiAccess)" "$manifest")
    [ "$level" = requireAdministrator ] && [ "$access" = false ] ||
        fail "the manifest asks for level '$level', uiAccess '$access'"
    need x86_64-w64-mingw32-windres
    x86_64-w64-mingw32-windres -I "$icons" -I "$source" "$source/tessel-harbor.rc" -O coff -o "$work/tessel-harbor-rc.o" ||
        fail "the resource compiler rejects tessel-harbor.rc"
    ;;

*)
    fail "unknown check $part"
    ;;
esac
