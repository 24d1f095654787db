# make_spc FILE GAME SONG [TRACK]: an SPC file of a header's song and game (their bytes as
# given: any code page), and an extended tag's track when one is given. Sourced by the
# scripts that build collections of their own.
make_spc() {
  local file=$1 game=$2 song=$3 track=${4:-}
  truncate -s 66048 "$file"
  printf 'SNES-SPC700 Sound File Data v0.30\x1a\x1a\x1a\x1e' | dd of="$file" conv=notrunc status=none
  printf '%s' "$song" | head -c 32 | dd of="$file" bs=1 seek=46 conv=notrunc status=none
  printf '%s' "$game" | head -c 32 | dd of="$file" bs=1 seek=78 conv=notrunc status=none
  if [ -n "$track" ]; then
    printf "xid6\x04\x00\x00\x00\x12\x00\x00\x$(printf %02x "$track")" >>"$file"
  fi
}
