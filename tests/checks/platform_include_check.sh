#!/usr/bin/env bash
# Fails when a game source or an engine source outside the platform leaves includes an SDL or GL
# header, or a leaf header that brings one in: only the leaves may know the window and the GPU,
# so that another platform can replace them without touching the rest.
set -euo pipefail
root=${1:?usage: platform_include_check.sh PROJECT_ROOT}
cd "$root"
leaves='^engine/[a-z]+/(gl|sdl|web)/'
platform_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((SDL2?/)|SDL[_.]|GL/|GLES[0-9]*/|EGL/|epoxy/|engine/[a-z]+/(gl|sdl|web)/)'
mapfile -t files < <(find engine game -type f \( -name '*.cpp' -o -name '*.h' \) | sort |
  grep -Ev "$leaves")
[ ${#files[@]} -gt 0 ] || { echo "no engine or game sources found under $root"; exit 1; }
if grep -EnH "$platform_header" "${files[@]}"; then
  echo "the lines above bring SDL or GL into code that must build without them;"
  echo "reach the platform through an interface that a leaf implements"
  exit 1
fi
echo "${#files[@]} engine and game files include no SDL or GL header"
