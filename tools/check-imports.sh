#!/usr/bin/env bash
# Fails unless the DLL imports only system DLLs.
set -euo pipefail
objdump=${1:?objdump}; dll=${2:?dll}
allowed='^(kernel32|user32|gdi32|comdlg32|msvcrt|advapi32|shell32|ole32|oleaut32|comctl32|windowscodecs|ntdll)\.dll$'
bad=0
while read -r name; do
  lower=$(tr 'A-Z' 'a-z' <<<"$name")
  if [[ $lower =~ $allowed || $lower == api-ms-win-* ]]; then
    echo "import: $name"
  else
    echo "NOT A SYSTEM DLL: $name"; bad=1
  fi
done < <("$objdump" -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p')
exit $bad
