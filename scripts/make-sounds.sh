#!/usr/bin/env bash
# Makes the sounds that ship in resources/Music from Debian packages only
# (sox, espeak-ng, lame); the results are committed, so this runs only when a
# sound is to change. Everything here is our own synthesis: no recordings.
#   Music/defult.wav      the reminder chime: three rising bell tones
#   Music/Off.wav         the shutdown warning: two short two-tone beeps
#   Music/Time/H.mp3      the hourly chime, the hour spoken in Chinese (H = 0..23)
set -euo pipefail
cd "$(dirname "$0")/.."
music=resources/Music
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R: no random dither, so the same script makes the same bytes.
sox_out=(-R -r 8000 -c 1 -b 16)

# One bell tone: a sine with a quick attack and a long fade.
bell() {  # file frequency seconds fade-out-seconds
    sox -R -n "${sox_out[@]}" "$1" synth "$3" sine "$2" fade q 0.005 "$3" "$4" vol 0.6
}
bell "$work/c1.wav" 784 0.35 0.315
bell "$work/c2.wav" 988 0.35 0.315
bell "$work/c3.wav" 1175 0.7 0.63
sox -R "$work/c1.wav" "$work/c2.wav" "$work/c3.wav" "${sox_out[@]}" "$music/defult.wav"

# A warning: two beeps alternating between two tones, with short gaps.
sox -R -n "${sox_out[@]}" "$work/hi.wav" synth 0.18 square 988 fade 0.01 0.18 0.02 vol 0.35
sox -R -n "${sox_out[@]}" "$work/lo.wav" synth 0.18 square 740 fade 0.01 0.18 0.02 vol 0.35
sox -R -n "${sox_out[@]}" "$work/gap.wav" trim 0 0.08
sox -R "$work/hi.wav" "$work/lo.wav" "$work/gap.wav" "$work/hi.wav" "$work/lo.wav" "$work/gap.wav" \
    "${sox_out[@]}" "$music/Off.wav"

# The hour in words, as it is said: 两点 rather than 二点.
hours=(零 一 两 三 四 五 六 七 八 九 十 十一 十二 十三 十四 十五 十六 十七 十八 十九 二十 二十一 二十二 二十三)
mkdir -p "$music/Time"
for hour in "${!hours[@]}"; do
    espeak-ng -v cmn -s 150 -w "$work/speech.wav" "现在是${hours[$hour]}点整"
    # Trim the silence espeak leaves at both ends, then encode small: 16 kHz mono, 16 kbit/s.
    sox -R "$work/speech.wav" -r 16000 "$work/trimmed.wav" vol 0.8 silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
    lame --quiet -m m -b 16 --resample 16 --noreplaygain "$work/trimmed.wav" "$music/Time/$hour.mp3"
done

ls -l "$music/defult.wav" "$music/Off.wav" "$music/Time"
