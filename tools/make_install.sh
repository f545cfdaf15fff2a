#!/usr/bin/env bash
# Builds the install folder the client runs from: the program, the folders it expects, and
# generated stand-ins for the files it needs to start (no game data ships with the project).
set -euo pipefail
build="$1"
install="$2"
mkdir -p "$install"/{pic,dat,save,sound,font,role,upobj,grd,map,cursor}
cp "$build/corvane" "$install/corvane"
if [ -x "$build/tool_make_demo_install" ]; then
  "$build/tool_make_demo_install" "$install"
fi
# The login road: window pictures, server lists, agreement and welcome page; the two bitmap fonts
# rendered from a Debian CJK font; the demo map.
for tool in tool_make_login_demo tool_make_demo_fonts tool_make_demo_map; do
  if [ -x "$build/$tool" ]; then
    "$build/$tool" "$install"
  fi
done
