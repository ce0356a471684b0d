#!/usr/bin/env bash
# Remakes the five pictures of the desktop note in resources/Skin from the
# drawings below: 128 x 128, transparent background. PNG through rsvg-convert,
# GIF (one transparent colour) through ImageMagick.
# Needs librsvg2-bin and imagemagick (scripts/setup.sh installs both).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/resources/Skin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# 开心火狐: a laughing fox's head.
cat > "$work/fox.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <path d="M18 14 L50 40 L30 62 Z" fill="#e8731a" stroke="#8a3c08" stroke-width="3" stroke-linejoin="round"/>
  <path d="M110 14 L78 40 L98 62 Z" fill="#e8731a" stroke="#8a3c08" stroke-width="3" stroke-linejoin="round"/>
  <path d="M26 26 L42 40 L32 50 Z" fill="#4a2208"/>
  <path d="M102 26 L86 40 L96 50 Z" fill="#4a2208"/>
  <path d="M64 30 C92 30 112 48 114 70 C104 96 84 114 64 118 C44 114 24 96 14 70 C16 48 36 30 64 30 Z"
        fill="#f08a24" stroke="#8a3c08" stroke-width="3"/>
  <path d="M14 70 C30 74 44 84 64 118 C84 84 98 74 114 70 C104 96 84 114 64 118 C44 114 24 96 14 70 Z" fill="#fff6ea"/>
  <path d="M64 118 C50 100 42 86 36 76 C46 80 56 90 64 104 C72 90 82 80 92 76 C86 86 78 100 64 118 Z" fill="#fff6ea"/>
  <path d="M38 64 Q46 56 54 64" fill="none" stroke="#3a1a06" stroke-width="4" stroke-linecap="round"/>
  <path d="M74 64 Q82 56 90 64" fill="none" stroke="#3a1a06" stroke-width="4" stroke-linecap="round"/>
  <ellipse cx="64" cy="84" rx="8" ry="6" fill="#2a1204"/>
  <path d="M52 94 Q64 108 76 94" fill="#c8323c" stroke="#3a1a06" stroke-width="3" stroke-linejoin="round"/>
  <ellipse cx="34" cy="80" rx="7" ry="4" fill="#ff9c9c" opacity="0.8"/>
  <ellipse cx="94" cy="80" rx="7" ry="4" fill="#ff9c9c" opacity="0.8"/>
</svg>
SVG

# 白雪公主: a princess with black hair, a red bow and a blue and yellow dress.
cat > "$work/snowwhite.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <path d="M24 128 C24 104 40 92 64 92 C88 92 104 104 104 128 Z" fill="#2456b8" stroke="#12306a" stroke-width="3"/>
  <path d="M48 95 L64 128 L80 95 Z" fill="#f7d23e"/>
  <path d="M40 96 C34 88 30 86 26 90 C30 98 38 102 46 100 Z" fill="#d83a3a" stroke="#7a1a1a" stroke-width="2"/>
  <path d="M88 96 C94 88 98 86 102 90 C98 98 90 102 82 100 Z" fill="#d83a3a" stroke="#7a1a1a" stroke-width="2"/>
  <rect x="56" y="80" width="16" height="14" fill="#fde3d3"/>
  <path d="M28 62 C28 30 46 16 64 16 C82 16 100 30 100 62 C100 78 94 86 88 88 L40 88 C34 86 28 78 28 62 Z"
        fill="#14141c"/>
  <ellipse cx="64" cy="58" rx="26" ry="28" fill="#fde9dd" stroke="#6a4a3a" stroke-width="2"/>
  <path d="M38 50 C42 30 56 26 64 34 C72 26 86 30 90 50 C82 38 72 38 64 44 C56 38 46 38 38 50 Z" fill="#14141c"/>
  <path d="M40 22 C48 14 56 18 62 24 C56 28 46 28 40 22 Z" fill="#e02c3c" stroke="#7a1a1a" stroke-width="2"/>
  <path d="M88 22 C80 14 72 18 66 24 C72 28 82 28 88 22 Z" fill="#e02c3c" stroke="#7a1a1a" stroke-width="2"/>
  <circle cx="64" cy="24" r="5" fill="#e02c3c" stroke="#7a1a1a" stroke-width="2"/>
  <ellipse cx="53" cy="60" rx="4" ry="5" fill="#1c2a4a"/>
  <ellipse cx="75" cy="60" rx="4" ry="5" fill="#1c2a4a"/>
  <circle cx="54" cy="58" r="1.5" fill="#ffffff"/>
  <circle cx="76" cy="58" r="1.5" fill="#ffffff"/>
  <ellipse cx="46" cy="70" rx="5" ry="3" fill="#f7a6a6"/>
  <ellipse cx="82" cy="70" rx="5" ry="3" fill="#f7a6a6"/>
  <path d="M57 74 Q64 80 71 74" fill="#d8283a" stroke="#8a1a2a" stroke-width="2" stroke-linecap="round"/>
</svg>
SVG

# 时尚女孩: a girl with long brown hair, sunglasses pushed up and a pink top.
cat > "$work/girl.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <path d="M22 110 C16 70 24 24 64 20 C104 24 112 70 106 110 C96 116 84 112 80 104 L48 104 C44 112 32 116 22 110 Z"
        fill="#8a4a22" stroke="#4a220c" stroke-width="3"/>
  <path d="M28 128 C30 108 44 98 64 98 C84 98 98 108 100 128 Z" fill="#f0609a" stroke="#9a2a5a" stroke-width="3"/>
  <path d="M54 98 L64 112 L74 98 Z" fill="#fde3d3"/>
  <rect x="57" y="84" width="14" height="14" fill="#fde3d3"/>
  <ellipse cx="64" cy="62" rx="25" ry="28" fill="#fde6d6" stroke="#6a4a3a" stroke-width="2"/>
  <path d="M38 56 C40 34 54 26 70 28 C84 30 92 42 90 56 C80 44 64 40 52 44 C46 46 40 50 38 56 Z" fill="#8a4a22"/>
  <rect x="42" y="34" width="18" height="10" rx="5" fill="#202028"/>
  <rect x="66" y="34" width="18" height="10" rx="5" fill="#202028"/>
  <path d="M60 38 L66 38" stroke="#202028" stroke-width="3"/>
  <path d="M48 62 Q53 58 58 62" fill="none" stroke="#2a1a10" stroke-width="3" stroke-linecap="round"/>
  <path d="M70 62 Q75 58 80 62" fill="none" stroke="#2a1a10" stroke-width="3" stroke-linecap="round"/>
  <ellipse cx="47" cy="72" rx="5" ry="3" fill="#f7a6b6"/>
  <ellipse cx="81" cy="72" rx="5" ry="3" fill="#f7a6b6"/>
  <path d="M56 76 Q64 84 72 76 Q64 80 56 76 Z" fill="#e0304a" stroke="#a01a30" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="38" cy="74" r="4" fill="#ffd84a" stroke="#a07a10" stroke-width="1.5"/>
  <circle cx="90" cy="74" r="4" fill="#ffd84a" stroke="#a07a10" stroke-width="1.5"/>
</svg>
SVG

# 漂亮宝贝: a baby with one curl, rosy cheeks and a bib.
cat > "$work/baby.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <path d="M30 128 C30 110 44 100 64 100 C84 100 98 110 98 128 Z" fill="#8fd0f0" stroke="#3a7aa0" stroke-width="3"/>
  <path d="M48 102 C50 116 78 116 80 102 Z" fill="#ffffff" stroke="#3a7aa0" stroke-width="2"/>
  <circle cx="22" cy="64" r="10" fill="#fde3cf" stroke="#8a5a40" stroke-width="2"/>
  <circle cx="106" cy="64" r="10" fill="#fde3cf" stroke="#8a5a40" stroke-width="2"/>
  <circle cx="64" cy="60" r="42" fill="#feebd9" stroke="#8a5a40" stroke-width="3"/>
  <path d="M64 20 C56 10 66 4 72 10 C76 14 72 20 66 18" fill="none" stroke="#c0803a" stroke-width="4" stroke-linecap="round"/>
  <ellipse cx="48" cy="58" rx="6" ry="8" fill="#2a2030"/>
  <ellipse cx="80" cy="58" rx="6" ry="8" fill="#2a2030"/>
  <circle cx="50" cy="55" r="2.5" fill="#ffffff"/>
  <circle cx="82" cy="55" r="2.5" fill="#ffffff"/>
  <ellipse cx="38" cy="74" rx="8" ry="5" fill="#ff9aa8" opacity="0.85"/>
  <ellipse cx="90" cy="74" rx="8" ry="5" fill="#ff9aa8" opacity="0.85"/>
  <path d="M62 68 Q64 71 66 68" fill="none" stroke="#c08060" stroke-width="2" stroke-linecap="round"/>
  <path d="M54 80 Q64 92 74 80 Z" fill="#e85a6a" stroke="#9a2a3a" stroke-width="2" stroke-linejoin="round"/>
</svg>
SVG

# 铅笔: a yellow pencil with a pink eraser, lying across the picture.
cat > "$work/Pencil.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <g transform="rotate(-45 64 64)">
    <rect x="30" y="52" width="64" height="24" fill="#f7c531" stroke="#9a6a08" stroke-width="3"/>
    <rect x="30" y="60" width="64" height="8" fill="#e8a81a"/>
    <rect x="14" y="52" width="16" height="24" rx="4" fill="#f28aa6" stroke="#a03a5a" stroke-width="3"/>
    <rect x="26" y="50" width="8" height="28" fill="#c0c4cc" stroke="#6a6e78" stroke-width="2"/>
    <path d="M94 52 L118 64 L94 76 Z" fill="#f3d3a3" stroke="#8a6030" stroke-width="3" stroke-linejoin="round"/>
    <path d="M110 60 L118 64 L110 68 Z" fill="#30303a"/>
  </g>
</svg>
SVG

for picture in fox Pencil; do
    rsvg-convert -w 128 -h 128 "$work/$picture.svg" -o "$out/$picture.png"
done
for picture in snowwhite girl baby; do
    rsvg-convert -w 128 -h 128 "$work/$picture.svg" -o "$work/$picture.png"
    # GIF keeps one transparent colour: pixels at least half opaque stay.
    convert "$work/$picture.png" -channel A -threshold 50% +channel -background none "$out/$picture.gif"
done
# PNG files without dates, so that remaking them changes nothing in git.
for picture in fox Pencil; do
    convert "$out/$picture.png" -define png:exclude-chunks=date,time "$out/$picture.png"
done
echo "Made: $(cd "$out" && ls fox.png snowwhite.gif girl.gif baby.gif Pencil.png | tr '\n' ' ')"
