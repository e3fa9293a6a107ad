#!/usr/bin/env bash
# The road from a recording to an FS1R dump, run once in the C locale and once
# in a locale with a decimal comma: every file and every line the two
# command-line tools write must be byte for byte the same.
#   locale_road_test.sh TOLK_CLI FSEQ_CLI
set -euo pipefail
tolk=$1
fseq=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two vowel-like tones a third apart, 1.5 s at 44100 Hz.
sox -n -r 44100 -b 16 -c 1 "$work/voice.wav" synth 1.5 sine 220 sine 660 sine 1800 gain -6

# Both runs happen in the same folder, as the logs name the sound file's path.
road() {
  local locale=$1 run=$work/run
  rm -rf "$run" && mkdir -p "$run"
  cp "$work/voice.wav" "$run/voice.wav"
  (
    cd "$run"
    export LC_ALL=$locale
    "$tolk" info voice.wav
    "$tolk" analyze voice.wav --fft 4096 --high 8000 --width 1.5 --display scroll2 \
      --image voice.bmp --maplog voice-map.txt --slicelog 750:voice-slice.txt
    "$fseq" import-map voice-map.txt voice.syx --seconds 1.25
    "$fseq" import-slice voice-slice.txt vowel.syx
    "$fseq" convert voice.syx voice-frames.txt
    "$fseq" convert voice-frames.txt from-text.syx
    "$fseq" dump voice.syx
  ) >"$run/output.txt" 2>&1
  mv "$run" "$work/$locale"
}

road C
road de_DE.UTF-8

status=0
for file in "$work/C"/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$work/de_DE.UTF-8/$name"; then
    echo "$name differs between the C and the de_DE.UTF-8 locale:"
    diff <(tr -d '\r' <"$file") <(tr -d '\r' <"$work/de_DE.UTF-8/$name") | cut -c 1-100 | head -20 || true
    status=1
  fi
done
grep -q '[0-9]\.[0-9]' "$work/C/voice-map.txt" || { echo "the map log holds no decimal numbers"; status=1; }
[ $status -eq 0 ] && echo "$(ls "$work/C" | wc -l) files identical in both locales"
exit $status
