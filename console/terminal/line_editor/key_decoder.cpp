#include "terminal/line_editor/key_decoder.h"

#include "terminal/line_editor/utf8.h"

#include <algorithm>

namespace {

constexpr unsigned char ctrl(char c) { return static_cast<unsigned char>(c & 0x1F); }

// What stands in the entry for a C1 control character (0x80 to 0x9F, or
// U+0080 to U+009F in UTF-8), which no key types: a paste brought it, and a
// terminal would take it for the start of a sequence (CSI, OSC). It is not
// dropped as a key's control is, so that the entry is refused as it came
// ("1?2", not 12), shown as a refusal shows such a character.
constexpr unsigned char c1_stand_in = '?';

// The key that ends ESC [ or ESC O with `final`: the arrows, Home and End.
Key cursor_key(unsigned char final)
{
    switch (final) {
    case 'A': return Key::up;
    case 'B': return Key::down;
    case 'C': return Key::right;
    case 'D': return Key::left;
    case 'H': return Key::home;
    case 'F': return Key::end;
    default: return Key::none;
    }
}

} // namespace

Key KeyDecoder::decode(unsigned char b)
{
    if (seq_ != Seq::none)
        return sequence_byte(b);
    if (need_ > 0) {
        if (continuation(b))
            return utf8_byte(b);
        char_size_ = need_ = 0; // a character cut short is dropped
    }
    return plain(b);
}

Key KeyDecoder::timeout()
{
    Seq was = seq_;
    seq_ = Seq::none;
    return was == Seq::esc ? Key::clear : Key::none;
}

void KeyDecoder::reset()
{
    seq_ = Seq::none;
    char_size_ = need_ = 0;
}

// A byte outside any sequence. The terminal's own editing characters come
// before the printable ones: they may be printable themselves.
Key KeyDecoder::plain(unsigned char b)
{
    if (b == '\r' || b == '\n')
        return Key::enter;
    if (b == 0x1B) {
        seq_ = Seq::esc;
        return Key::none;
    }
    if (b == '\t')
        return character(' '); // Tab separates words as a blank does
    if ((keys_.erase && b == keys_.erase) || b == 0x7F || b == ctrl('H'))
        return Key::erase_before;
    if ((keys_.kill && b == keys_.kill) || b == ctrl('U'))
        return Key::clear;
    if ((keys_.werase && b == keys_.werase) || b == ctrl('W'))
        return Key::erase_word;
    if (b < 0x20)
        return control(b);
    if (b < 0x80)
        return character(b);
    if (!utf8_)
        return character(b <= 0x9F ? c1_stand_in : b);
    if (int need = continuations(b); need > 0) {
        char_[0] = static_cast<char>(b);
        char_size_ = 1;
        need_ = static_cast<std::size_t>(need);
    }
    return Key::none; // any other byte of a UTF-8 terminal starts no character: dropped
}

// The control characters that edit; the others are never part of an entry.
Key KeyDecoder::control(unsigned char b) const
{
    switch (b) {
    case ctrl('A'): return Key::home;
    case ctrl('B'): return Key::left;
    case ctrl('D'): return Key::end_or_erase;
    case ctrl('E'): return Key::end;
    case ctrl('F'): return Key::right;
    case ctrl('K'): return Key::erase_to_end;
    default: return Key::none;
    }
}

Key KeyDecoder::character(unsigned char b)
{
    char_[0] = static_cast<char>(b);
    char_size_ = 1;
    return Key::character;
}

Key KeyDecoder::utf8_byte(unsigned char b)
{
    char_[char_size_++] = static_cast<char>(b);
    if (--need_ > 0)
        return Key::none;
    if (char_size_ == 2 && static_cast<unsigned char>(char_[0]) == 0xC2 && b <= 0x9F)
        return character(c1_stand_in); // U+0080 to U+009F
    return Key::character;
}

// After ESC: CSI (ESC [) and SS3 (ESC O) sequences name the editing keys;
// every other sequence is read to its end and dropped, whatever its bytes.
Key KeyDecoder::sequence_byte(unsigned char b)
{
    switch (seq_) {
    case Seq::esc:
        if (b == '[') {
            seq_ = Seq::csi;
            params_.clear();
        } else if (b == 'O') {
            seq_ = Seq::ss3;
        } else if (b == 0x1B) {
            return Key::clear; // the first was Escape alone
        } else {
            seq_ = Seq::none; // Alt and a key
        }
        return Key::none;
    case Seq::ss3:
        seq_ = Seq::none;
        return cursor_key(b); // F1-F4 and the keypad name none
    case Seq::csi_bracket: // the Linux console's F1-F5: ESC [ [ A..E
        seq_ = Seq::none;
        return Key::none;
    case Seq::mouse: // ESC [ M and three bytes of any value
        if (--mouse_left_ == 0)
            seq_ = Seq::none;
        return Key::none;
    case Seq::csi: return csi_byte(b);
    case Seq::none: break;
    }
    return Key::none;
}

Key KeyDecoder::csi_byte(unsigned char b)
{
    if (params_.empty() && b == '[') {
        seq_ = Seq::csi_bracket;
        return Key::none;
    }
    if (params_.empty() && b == 'M') {
        seq_ = Seq::mouse;
        mouse_left_ = 3;
        return Key::none;
    }
    if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < 32)
            params_ += static_cast<char>(b);
        return Key::none;
    }
    seq_ = Seq::none;
    if (b >= 0x40 && b <= 0x7E)
        return csi_final(b);
    return plain(b); // a control byte inside a sequence ends it; the byte is a key
}

// ESC [ params final: the arrows, Home and End, and ESC [ n ~ for Home (1,
// 7), End (4, 8) and Delete (3). A private sequence (ESC [ ? ..., ESC [ < ...)
// names none.
Key KeyDecoder::csi_final(unsigned char final) const
{
    bool plain_params = params_.empty() || (params_[0] >= '0' && params_[0] <= ';');
    if (!plain_params)
        return Key::none;
    if (final != '~')
        return cursor_key(final);
    int first = 0;
    for (char c : params_) {
        if (c < '0' || c > '9')
            break;
        first = std::min(first * 10 + (c - '0'), 100000);
    }
    switch (first) {
    case 1:
    case 7: return Key::home;
    case 4:
    case 8: return Key::end;
    case 3: return Key::erase_under;
    default: return Key::none;
    }
}
