#!/usr/bin/env bash
# Builds the install folder the client runs from: the program and the folders it expects.
set -euo pipefail
build="$1"
install="$2"
mkdir -p "$install"/{pic,dat,save,sound,font,role,upobj,grd,map,cursor}
cp "$build/corvane" "$install/corvane"
