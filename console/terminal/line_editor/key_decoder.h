// The keys in a terminal's bytes, named by what they do to an entry. A key's
// bytes may come in several reads: the decoder keeps what it has of an
// escape sequence or of a UTF-8 character until the rest comes. Every escape
// sequence that names no editing key is read to its end and dropped, so
// none of its bytes becomes part of an entry. A C1 control character
// (pasted: no key types one) becomes a '?' of the entry, which is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class Key {
    none,         // no key yet, or one that does nothing to an entry
    character,    // a character to insert (Tab gives a blank): KeyDecoder::text()
    enter,        // Enter (CR or LF)
    erase_before, // Backspace, Ctrl-H, the terminal's erase character
    erase_under,  // Delete
    end_or_erase, // Ctrl-D: the end of input on an empty entry, else Delete
    clear,        // Escape, Ctrl-U, the terminal's kill character
    erase_to_end, // Ctrl-K
    erase_word,   // Ctrl-W, the terminal's word-erase character
    left,         // Left, Ctrl-B
    right,        // Right, Ctrl-F
    home,         // Home, Ctrl-A
    end,          // End, Ctrl-E
    up,
    down,
};

class KeyDecoder {
public:
    // The terminal's own erase, kill and word-erase characters.
    struct Keys {
        unsigned char erase = 0x7F;
        unsigned char kill = 0x15;
        unsigned char werase = 0x17;
    };

    explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

    void set_utf8(bool utf8) { utf8_ = utf8; }
    bool utf8() const { return utf8_; }
    void set_keys(Keys keys) { keys_ = keys; }

    // The key that the byte `b` completes; Key::none while a key is still
    // coming, or when the bytes name none.
    Key decode(unsigned char b);

    // After Key::character: its bytes (one, or a UTF-8 character's).
    std::string_view text() const { return {char_, char_size_}; }

    // The bytes so far end inside an escape sequence: a lone Escape so far,
    // or a sequence cut short.
    bool in_sequence() const { return seq_ != Seq::none; }

    // No byte followed within a moment: a lone ESC is the Escape key, any
    // other sequence cut short is dropped.
    Key timeout();

    // What was coming of a key is dropped.
    void reset();

private:
    enum class Seq { none, esc, csi, ss3, csi_bracket, mouse };

    Key plain(unsigned char b);
    Key control(unsigned char b) const;
    Key sequence_byte(unsigned char b);
    Key csi_byte(unsigned char b);
    Key csi_final(unsigned char final) const;
    Key utf8_byte(unsigned char b);
    Key character(unsigned char b);

    bool utf8_;
    Keys keys_;

    Seq seq_ = Seq::none;
    std::string params_; // of a CSI sequence
    int mouse_left_ = 0; // bytes of an X10 mouse report still to come

    char char_[4] = {}; // the character's bytes, some still to come while need_ > 0
    std::size_t char_size_ = 0;
    std::size_t need_ = 0;
};
