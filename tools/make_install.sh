#!/usr/bin/env bash
# Builds the install folder the programs run from: the client, the updater and the launcher, the
# folders the client expects, and generated stand-ins for the files they need (no game data ships
# with the project).
#
# A program is copied beside its old file and renamed over it, so one still running from an
# earlier run keeps its own file. The generated files are made again only when a tool or a shared
# library of the build is newer than they are (or QEL_DEMO_REFRESH=1).
set -euo pipefail
build="$1"
install="$2"
mkdir -p "$install"/{pic,dat,save,sound,font,role,upobj,grd,map,cursor}
# QEL_DEMO_NO_PROGRAMS=1: the generated files only (the window gallery runs its own client).
# Each entry is build-name:installed-name. tool_practice_login is the practice stand-in for the
# outside login program, which a client hands a broken link's login to; it starts the client again
# (tools/practice_login.cpp).
programs=(corvane:corvane patchwell:patchwell gatehall:gatehall tool_practice_login:ReZived.Exe)
[ "${QEL_DEMO_NO_PROGRAMS:-0}" = 1 ] && programs=()
for entry in "${programs[@]}"; do
  program="${entry%%:*}"
  installed="${entry#*:}"
  [ -x "$build/$program" ] || continue
  cmp -s "$build/$program" "$install/$installed" && continue
  cp "$build/$program" "$install/.$installed.new"
  mv -f "$install/.$installed.new" "$install/$installed"
done

# In this order: the bitmap fonts rendered from a Debian CJK font (the pictures that follow write
# their words with them); the client's stand-in archives (and blank fonts where none were
# rendered); the login road; the launcher's and updater's pictures; the demo map.
tools=(tool_make_demo_fonts tool_make_demo_install tool_make_login_demo tool_make_updater_demo tool_make_demo_map)
stamp="$install/.demo-files"
fresh=1
[ -f "$stamp" ] && [ "${QEL_DEMO_REFRESH:-0}" != 1 ] || fresh=0
for tool in "${tools[@]}"; do
  [ -x "$build/$tool" ] && [ "$build/$tool" -nt "$stamp" ] && fresh=0
done
# A build that links the libraries as shared objects (the sanitizer test build) changes the tools'
# work without relinking them.
for library in "$build"/lib*.so; do
  [ -f "$library" ] && [ "$library" -nt "$stamp" ] && fresh=0
done
[ "$fresh" = 1 ] && exit 0
for tool in "${tools[@]}"; do
  if [ -x "$build/$tool" ]; then
    "$build/$tool" "$install"
  fi
done
touch "$stamp"
