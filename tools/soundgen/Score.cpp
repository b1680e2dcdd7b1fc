/*
 * Turns phrase text into Note lists and plays them through a Voice. parse splits blank-separated
 * tokens, strips an accent mark, reads the length after the colon and, for each '+'-joined pitch,
 * asks parseNoteName for a MIDI number, advancing a running beat once per token. play then turns
 * beats into seconds at a tempo, voices each sounding note and mixes it into the Track; transposed
 * and length work on the same Note list.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

int parseNoteName(const std::string &name)
{
    // Indexed by letter minus 'A', with C as 0, so "C4" gives (4 + 1) * 12 + 0 = 60 and "A4" gives
    // 69, the number frequency maps to 440 Hz.
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note name: " + name);
    int semitone = offsets[name[0] - 'A'];
    size_t position = 1;
    // Accidentals stack: "C##4" gives 62 and "Cb4" gives 59, which crosses into the octave below.
    while (position < name.size() && (name[position] == '#' || name[position] == 'b')) {
        semitone += name[position] == '#' ? 1 : -1;
        ++position;
    }
    if (position >= name.size())
        throw std::invalid_argument("note without octave: " + name);
    const int octave = std::stoi(name.substr(position));
    return (octave + 1) * 12 + semitone;
}

} // namespace

// Phrases are written in this program's own source, so a malformed one is a programming error
// that stops the generator at once.
std::vector<Note> Score::parse(const char *phrase, double startBeat)
{
    std::vector<Note> notes;
    std::istringstream stream(phrase);
    std::string token;
    double beat = startBeat;
    while (stream >> token) {
        double velocity = 0.8;
        // The mark is stripped before the colon is sought, so "C5:1!" reads its length as 1.
        if (token.back() == '!') {
            velocity = 1.0;
            token.pop_back();
        } else if (token.back() == '~') {
            velocity = 0.55;
            token.pop_back();
        }
        const size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("token without length: " + token);
        const std::string pitches = token.substr(0, colon);
        const double beats = std::stod(token.substr(colon + 1));
        if (pitches != "r") {
            std::istringstream chord(pitches);
            std::string name;
            // Every pitch of a chord shares the token's start beat, length and velocity.
            while (std::getline(chord, name, '+'))
                notes.push_back({beat, beats, parseNoteName(name), velocity});
        }
        // The beat moves once per token, so a chord or a rest takes a single slot.
        beat += beats;
    }
    // A trailing rest still counts towards the phrase's length.
    if (notes.empty() || beat > notes.back().beat + notes.back().beats)
        notes.push_back({beat, 0.0, -1, 0.0});
    // The closing marker has midi -1 and no length, so play skips it while length still sees its
    // beat; an empty phrase yields only that marker, at startBeat.
    return notes;
}

double Score::frequency(int midi)
{
    // Equal temperament around MIDI 69 at 440 Hz: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Score::frequency(const char *noteName)
{
    return frequency(midi(noteName));
}

int Score::midi(const char *noteName)
{
    return parseNoteName(noteName);
}

std::vector<double> Score::chord(const char *noteNames)
{
    std::vector<double> list;
    std::istringstream names(noteNames);
    std::string name;
    while (std::getline(names, name, '+'))
        list.push_back(frequency(parseNoteName(name)));
    return list;
}

double Score::length(const std::vector<Note> &notes)
{
    double end = 0.0;
    for (const Note &note : notes)
        end = std::max(end, note.beat + note.beats);
    return end;
}

std::vector<Note> Score::transposed(std::vector<Note> notes, int semitones)
{
    for (Note &note : notes) {
        // Negative numbers mark rests and phrase ends, and they stay negative so play keeps
        // skipping them.
        if (note.midi >= 0)
            note.midi += semitones;
    }
    return notes;
}

void Score::play(Track &track, const std::vector<Note> &notes, double bpm, double at,
                 const Voice &voice, double gain, double pan, double legato)
{
    // At 120 bpm a beat is 0.5 s: a note at beat 2 lasting 1.5 beats starts 1.0 s after `at` and
    // is voiced for 0.75 * legato seconds.
    const double secondsPerBeat = 60.0 / bpm;
    for (const Note &note : notes) {
        if (note.midi < 0 || note.beats <= 0.0)
            continue;
        const Samples sound =
            voice(frequency(note.midi), note.beats * secondsPerBeat * legato, note.velocity);
        track.mix(sound, at + note.beat * secondsPerBeat, gain, pan);
    }
}
