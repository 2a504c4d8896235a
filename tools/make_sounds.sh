#!/usr/bin/env bash
# Makes the game's sounds and its two music loops in content/audio/ (22.05 kHz mono; effects as WAV, music
# as Ogg Vorbis) with sox, and the voice lines with espeak-ng. The results are committed, so a build never
# runs this. Noise is seeded, so the same tools give the same files.
#
# Each effect's peak level is set for the volume the game plays it at (Bump at 10, Crash at 5, voices at 2,
# jumps at 0.25...): the loudest ones are stored quietest, so every sound lands at a pleasant loudness and
# none distorts when it is scaled up.
set -euo pipefail

out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/content/audio"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=22050
sx() { sox -R -V1 "$@"; }
# Options before -n set the generator's own rate, so sample counts ("6300s") are counted at 22.05 kHz.
new() { sx -r "$rate" -c 1 -n -b 16 "$@"; }

# level IN OUT PEAK: the file normalised to a linear peak (0..1).
level() {
    local db
    db=$(awk -v p="$3" 'BEGIN { printf "%.2f", 20 * log(p) / log(10) }')
    sx "$1" -r "$rate" -c 1 -b 16 "$2" gain -n "$db"
}

# hz NOTE: the frequency of a note name such as C4, F#5 or Bb3.
hz() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", names, " ")
        for (i = 1; i <= 12; i++) { semis[names[i]] = i - 1 }
        semis["Db"] = 1; semis["Eb"] = 3; semis["Gb"] = 6; semis["Ab"] = 8; semis["Bb"] = 10
        name = substr(n, 1, length(n) - 1); octave = substr(n, length(n))
        midi = 12 * (octave + 1) + semis[name]
        printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
    }'
}

# mix OUT IN... : the inputs played together, padded to the longest.
mix() {
    local target=$1
    shift
    sx -m "$@" "$target"
}

effects() {
    local w=$work/fx
    mkdir -p "$w"

    # A bouncy upward "bwip".
    new "$w/jump.wav" synth 0.2 sine 330/950 synth 0.2 sine mix 660/1900 trim 0 0.2 fade q 0.005 0.2 0.14
    level "$w/jump.wav" "$out/Jump.wav" 0.95

    # A soft swoosh sliding down.
    new "$w/slide_air.wav" synth 0.34 pinknoise band 1400 900 fade q 0.04 0.34 0.22
    new "$w/slide_tone.wav" synth 0.34 sine 620/220 fade q 0.01 0.34 0.2
    mix "$w/slide.wav" -v 1.0 "$w/slide_air.wav" -v 0.5 "$w/slide_tone.wav"
    level "$w/slide.wav" "$out/Slide.wav" 0.95

    # A rising rocket whoosh.
    new "$w/boost_tone.wav" synth 0.6 sawtooth 140/700 lowpass 1600 fade q 0.05 0.6 0.25
    new "$w/boost_air.wav" synth 0.6 pinknoise highpass 1500 fade q 0.3 0.6 0.25
    mix "$w/boost.wav" -v 1.0 "$w/boost_tone.wav" -v 0.6 "$w/boost_air.wav"
    level "$w/boost.wav" "$out/Boost.wav" 0.8

    # A bright two-note coin.
    new "$w/coin1.wav" synth 0.06 square "$(hz B5)" lowpass 5000
    new "$w/coin2.wav" synth 0.3 square "$(hz E6)" lowpass 5000 fade q 0.002 0.3 0.27
    sx "$w/coin1.wav" "$w/coin2.wav" "$w/coin.wav"
    level "$w/coin.wav" "$out/Coin.wav" 0.95

    # A quick rising arpeggio with a shimmer on top.
    local parts=()
    for note in C5 E5 G5; do
        new "$w/pu_$note.wav" synth 0.07 triangle "$(hz "$note")" fade q 0.003 0.07 0.02
        parts+=("$w/pu_$note.wav")
    done
    new "$w/pu_top.wav" synth 0.35 triangle "$(hz C6)" tremolo 18 40 fade q 0.003 0.35 0.25
    sx "${parts[@]}" "$w/pu_top.wav" "$w/powerup.wav"
    level "$w/powerup.wav" "$out/Powerup.wav" 0.4

    # Three beeps and a higher "go", in step with the countdown's 3, 2, 1.
    new "$w/beep.wav" synth 0.18 sine 660 synth 0.18 sine mix 1320 trim 0 0.18 fade q 0.005 0.18 0.08
    new "$w/go.wav" synth 0.55 sine 990 synth 0.55 sine mix 1980 trim 0 0.55 fade q 0.005 0.55 0.3
    sx "$w/beep.wav" "$w/beep2.wav" pad 0.8
    sx "$w/beep.wav" "$w/beep3.wav" pad 1.6
    sx "$w/go.wav" "$w/go4.wav" pad 2.4
    mix "$w/countdown.wav" "$w/beep.wav" "$w/beep2.wav" "$w/beep3.wav" "$w/go4.wav"
    level "$w/countdown.wav" "$out/Countdown.wav" 0.7

    # A cartoon "boink" when the invincible car touches an obstacle.
    new "$w/bump_tone.wav" synth 0.18 sine 240/110 fade q 0.002 0.18 0.15
    new "$w/bump_click.wav" synth 0.02 brownnoise fade q 0.001 0.02 0.015
    mix "$w/bump.wav" "$w/bump_tone.wav" "$w/bump_click.wav"
    level "$w/bump.wav" "$out/Bump.wav" 0.07

    # A toy crash: a soft thump, a rattle and a few clinks.
    new "$w/crash_thump.wav" synth 0.4 sine 110/40 fade q 0.002 0.4 0.35
    new "$w/crash_rattle.wav" synth 0.55 brownnoise lowpass 2500 fade q 0.002 0.55 0.5
    new "$w/clink1.wav" synth 0.12 square 1850 lowpass 4000 fade q 0.001 0.12 0.11 pad 0.08
    new "$w/clink2.wav" synth 0.1 square 2450 lowpass 4000 fade q 0.001 0.1 0.09 pad 0.2
    mix "$w/crash.wav" -v 1.0 "$w/crash_thump.wav" -v 0.8 "$w/crash_rattle.wav" \
        -v 0.25 "$w/clink1.wav" -v 0.2 "$w/clink2.wav"
    level "$w/crash.wav" "$out/Crash.wav" 0.16

    # A falling whistle ending in a soft thud.
    new "$w/fall_whistle.wav" synth 0.9 sine 1500/380 fade q 0.05 0.9 0.1
    new "$w/fall_thud.wav" synth 0.25 sine 120/50 fade q 0.002 0.25 0.22
    sx "$w/fall_whistle.wav" "$w/fall_thud.wav" "$w/fall.wav"
    level "$w/fall.wav" "$out/Fall.wav" 0.7

    # "Ta-da!": a quick pickup into a held major chord.
    parts=()
    for note in G4 C5 E5; do
        new "$w/fan_$note.wav" synth 0.11 sawtooth "$(hz "$note")" lowpass 2500 fade q 0.005 0.11 0.03
        parts+=("$w/fan_$note.wav")
    done
    local chord=()
    for note in C5 E5 G5 C6; do
        new "$w/fan_chord_$note.wav" synth 1.1 sawtooth "$(hz "$note")" lowpass 2200 tremolo 6 20 \
            fade q 0.01 1.1 0.6
        chord+=("$w/fan_chord_$note.wav")
    done
    mix "$w/fan_chord.wav" "${chord[@]}"
    sx "${parts[@]}" "$w/fan_chord.wav" "$w/fanfare.wav" reverb 30
    level "$w/fanfare.wav" "$out/Fanfare.wav" 0.7

    # Interface sounds: a gentle "can't", a cash-register sparkle, an upward sparkle, a tick.
    new "$w/no1.wav" synth 0.12 square "$(hz A4)" lowpass 1800 fade q 0.005 0.12 0.03
    new "$w/no2.wav" synth 0.2 square "$(hz E4)" lowpass 1800 fade q 0.005 0.2 0.12
    sx "$w/no1.wav" "$w/no2.wav" "$w/button.wav"
    level "$w/button.wav" "$out/Button.wav" 0.6

    new "$w/buy1.wav" synth 0.08 sine "$(hz E6)" fade q 0.002 0.08 0.04
    new "$w/buy2.wav" synth 0.4 sine "$(hz A6)" synth 0.4 sine mix "$(hz E7)" trim 0 0.4 fade q 0.002 0.4 0.35
    new "$w/buy_air.wav" synth 0.3 whitenoise highpass 6000 fade q 0.01 0.3 0.25 pad 0.08
    sx "$w/buy1.wav" "$w/buy2.wav" "$w/buy_tones.wav"
    mix "$w/purchase.wav" -v 1.0 "$w/buy_tones.wav" -v 0.15 "$w/buy_air.wav"
    level "$w/purchase.wav" "$out/Purchase.wav" 0.6

    parts=()
    for note in G5 B5 D6; do
        new "$w/up_$note.wav" synth 0.08 sine "$(hz "$note")" fade q 0.002 0.08 0.03
        parts+=("$w/up_$note.wav")
    done
    new "$w/up_top.wav" synth 0.35 sine "$(hz G6)" fade q 0.002 0.35 0.3
    sx "${parts[@]}" "$w/up_top.wav" "$w/upgrade.wav"
    level "$w/upgrade.wav" "$out/Upgrade.wav" 0.6

    new "$w/click.wav" synth 0.035 sine 1700 fade q 0.001 0.035 0.03
    level "$w/click.wav" "$out/Click.wav" 0.5
}

# voice NAME TEXT PITCH VARIANT: a cheerful child-like voice line, stored for playing at volume 2.
voice() {
    local w=$work/voice
    mkdir -p "$w"
    espeak-ng -v "en-us+$4" -p "$3" -s 165 -a 160 -w "$w/$1_raw.wav" "$2"
    # Higher and brighter, with the silence around the word trimmed.
    sx "$w/$1_raw.wav" -r "$rate" "$w/$1_trim.wav" pitch 350 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        treble 4
    sx "$w/$1_trim.wav" "$w/$1.wav" fade q 0.005 "$(soxi -D "$w/$1_trim.wav")" 0.04
    level "$w/$1.wav" "$out/$1.wav" 0.4
}

voices() {
    voice Yay01 "Yay!" 80 f2
    voice Yay02 "Yippee!" 85 f4
    voice Yay03 "Woo hoo!" 80 f3
    voice Yay04 "Hooray!" 85 f2
    voice Awesome01 "Awesome!" 80 f4
    voice Ops01 "Oops!" 75 f2
    voice Ops02 "Uh oh!" 70 f3
}

# ---- Music -------------------------------------------------------------------------------------------------
# A theme is layers of notes on a grid of eighth notes; tempos are chosen so an eighth is a whole number
# of samples and every layer lines up to the sample.

# note INSTRUMENT NOTE SAMPLES OUT
note() {
    local instrument=$1 name=$2 length=$3 file=$4
    if [ "$name" = r ]; then
        new "$file" trim 0 "${length}s"
        return
    fi
    local seconds
    seconds=$(awk -v n="$length" -v r="$rate" 'BEGIN { printf "%.5f", n / r }')
    case $instrument in
    pluck)
        # The plucked string only synthesises at 44.1 kHz or more: made at twice the rate, then halved.
        sx -r 44100 -c 1 -n -r "$rate" -b 16 "$file" synth "$((length * 2))s" pluck "$(hz "$name")" \
            fade q 0.004 "$((length * 2))s" "$(awk -v s="$seconds" 'BEGIN { print s * 0.7 }')"
        ;;
    bell) new "$file" synth "${length}s" sine "$(hz "$name")" synth "${length}s" sine mix "$(awk -v f="$(hz "$name")" 'BEGIN { print f * 2.76 }')" \
        trim 0 "${length}s" fade q 0.003 "${length}s" "$(awk -v s="$seconds" 'BEGIN { print s * 0.85 }')" ;;
    bass) new "$file" synth "${length}s" triangle "$(hz "$name")" fade q 0.005 "${length}s" "$(awk -v s="$seconds" 'BEGIN { print s * 0.5 }')" ;;
    pad) new "$file" synth "${length}s" sine "$(hz "$name")" fade q 0.06 "${length}s" 0.2 ;;
    kick | snare | hat)
        local hit
        case $instrument in
        kick) new "$work/hit.wav" synth 0.13 sine 160/45 fade q 0.002 0.13 0.11 ;;
        snare) new "$work/hit.wav" synth 0.1 whitenoise band 1900 1400 fade q 0.001 0.1 0.09 ;;
        hat) new "$work/hit.wav" synth 0.03 whitenoise highpass 7000 fade q 0.001 0.03 0.027 ;;
        esac
        hit=$(soxi -s "$work/hit.wav")
        sx "$work/hit.wav" "$file" pad 0 "$((length - hit))s"
        ;;
    esac
}

# layer INSTRUMENT EIGHTH_SAMPLES OUT TOKEN... ; a token is NOTE:EIGHTHS ("r" rests, "x" hits a drum)
layer() {
    local instrument=$1 eighth=$2 file=$3
    shift 3
    local parts=() index=0
    for token in "$@"; do
        local name=${token%%:*} count=${token##*:}
        [ "$name" = x ] && name=C4
        note "$instrument" "$name" $((count * eighth)) "$work/part_$index.wav"
        parts+=("$work/part_$index.wav")
        index=$((index + 1))
    done
    sx "${parts[@]}" "$file"
    rm -f "${parts[@]}"
}

# chords EIGHTH_SAMPLES OUT CHORD... ; a chord is three notes joined by '-', one bar each
chords() {
    local eighth=$1 file=$2
    shift 2
    local voices=("" "" "")
    for chord in "$@"; do
        IFS=- read -r a b c <<<"$chord"
        voices[0]+="$a:8 "
        voices[1]+="$b:8 "
        voices[2]+="$c:8 "
    done
    for v in 0 1 2; do
        # shellcheck disable=SC2086
        layer pad "$eighth" "$work/chord_$v.wav" ${voices[$v]}
    done
    mix "$file" "$work/chord_0.wav" "$work/chord_1.wav" "$work/chord_2.wav"
}

# drums EIGHTH_SAMPLES BARS INSTRUMENT PATTERN OUT ; the pattern is one bar of 8 characters, x or .
drums() {
    local eighth=$1 bars=$2 instrument=$3 pattern=$4 file=$5
    local tokens=()
    for ((bar = 0; bar < bars; bar++)); do
        for ((slot = 0; slot < 8; slot++)); do
            if [ "${pattern:$slot:1}" = x ]; then tokens+=(x:1); else tokens+=(r:1); fi
        done
    done
    layer "$instrument" "$eighth" "$file" "${tokens[@]}"
}

# theme OUT: mixes the layers in $layers (named LEVEL_NAME.wav) into a seamless loop.
# Each layer is played twice and the reverb runs over both; the second pass, which carries the first
# pass's tail, is the loop.
theme() {
    local file=$1 inputs=() parts=("$layers"/*.wav)
    local length
    length=$(soxi -s "${parts[0]}")
    for part in "${parts[@]}"; do
        local gain
        gain=$(basename "$part" .wav | cut -d_ -f1)
        sx "$part" "$part" "$work/twice_$(basename "$part")"
        inputs+=(-v "$gain" "$work/twice_$(basename "$part")")
    done
    # Normalised at each step, so neither the sum nor the reverb clips.
    sx --norm=-3 -m "${inputs[@]}" "$work/music_mix.wav"
    sx --norm=-1 "$work/music_mix.wav" "$work/music_loop.wav" reverb 25 50 60 trim "${length}s" "${length}s"
    level "$work/music_loop.wav" "$work/music_final.wav" 0.85
    sx "$work/music_final.wav" -C 3 "$file"
    rm -rf "$layers" "$work"/twice_* "$work"/music_*
}

layers=$work/layers

menu_theme() {
    mkdir -p "$layers"
    # 105 beats a minute: an eighth is 6300 samples; eight bars of C major.
    local e=6300
    layer bell $e "$layers/0.55_melody.wav" \
        C5:1 E5:1 G5:2 E5:1 G5:1 C6:2 B5:2 G5:2 D5:2 G5:2 \
        A5:1 C6:1 A5:2 E5:2 C5:2 F5:2 A5:2 C6:3 r:1 \
        E5:1 G5:1 E5:1 C5:1 D5:2 E5:2 D5:1 B4:1 G4:2 B4:2 D5:2 \
        C5:2 F5:2 A5:2 G5:2 E5:2 D5:2 C5:4
    layer bass $e "$layers/0.7_bass.wav" \
        C3:2 G3:2 C3:2 G3:2 G2:2 D3:2 G2:2 D3:2 A2:2 E3:2 A2:2 E3:2 F2:2 C3:2 F2:2 C3:2 \
        C3:2 G3:2 C3:2 G3:2 G2:2 D3:2 G2:2 D3:2 F2:2 C3:2 F2:2 C3:2 C3:2 G3:2 C3:4
    chords $e "$layers/0.35_chords.wav" C4-E4-G4 B3-D4-G4 A3-C4-E4 A3-C4-F4 C4-E4-G4 B3-D4-G4 A3-C4-F4 C4-E4-G4
    drums $e 8 kick "x...x..." "$layers/0.6_kick.wav"
    drums $e 8 snare "..x...x." "$layers/0.25_snare.wav"
    drums $e 8 hat ".x.x.x.x" "$layers/0.15_hat.wav"
    theme "$out/MenuTheme.ogg"
}

game_theme() {
    mkdir -p "$layers"
    # 140 beats a minute: an eighth is 4725 samples; eight bars of G major ending on D, back into G.
    local e=4725
    layer pluck $e "$layers/0.7_melody.wav" \
        G5:1 G5:1 D5:1 G5:1 B5:2 A5:1 G5:1 F#5:2 A5:2 D6:2 A5:2 \
        E5:1 G5:1 B5:1 G5:1 E5:2 B4:2 C5:1 E5:1 G5:1 E5:1 C6:2 B5:2 \
        B5:1 A5:1 G5:1 A5:1 B5:2 D6:2 A5:1 F#5:1 D5:1 F#5:1 A5:2 r:2 \
        G5:1 E5:1 C5:1 E5:1 G5:2 C6:2 B5:2 A5:2 F#5:2 D5:2
    local bass=()
    for root in G2 D3 E3 C3 G2 D3 C3 D3; do
        local up=${root%?}$((${root: -1} + 1))
        bass+=("$root:1" "$up:1" "$root:1" "$up:1" "$root:1" "$up:1" "$root:1" "$up:1")
    done
    layer bass $e "$layers/0.6_bass.wav" "${bass[@]}"
    chords $e "$layers/0.3_chords.wav" G3-B3-D4 A3-D4-F#4 G3-B3-E4 G3-C4-E4 G3-B3-D4 A3-D4-F#4 G3-C4-E4 A3-D4-F#4
    drums $e 8 kick "x..xx..." "$layers/0.7_kick.wav"
    drums $e 8 snare "..x...x." "$layers/0.3_snare.wav"
    drums $e 8 hat "xxxxxxxx" "$layers/0.12_hat.wav"
    theme "$out/GameTheme.ogg"
}

[ -n "${ONLY_MUSIC:-}" ] || effects
[ -n "${ONLY_MUSIC:-}" ] || voices
menu_theme
game_theme
echo "make_sounds: wrote $(find "$out" -name '*.wav' -o -name '*.ogg' | wc -l) files, $(du -sh "$out" | cut -f1)" >&2
