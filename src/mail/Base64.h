#pragma once
#include <QByteArray>
#include <QString>

// Base64 content-transfer encoding (standard alphabet, "=" padding) over byte arrays, and the
// line spanning that mail bodies need. Failures are raised to the caller as `Failure`:
// 9 (subscript out of range) for a decoder input whose length is not a multiple of four, whose
// bytes have no place in the table, or an empty encoder input; 6 (overflow) for a byte outside
// the alphabet or padding out of place; 11 (division by zero) for a line length of 0.
class Base64 {
  public:
    Base64();

    // Decodes base64 text without line ends into `Out`.
    void DecodeB64(const QByteArray& FileIn, QByteArray& Out) const;
    // Encodes `FileIn` (at least one byte) into padded base64 text without line ends.
    void EncodeB64(const QByteArray& FileIn, QByteArray& Out) const;
    // Copies `InArray` with CR LF after every full run of `CharsPerLine` bytes.
    void Span(int CharsPerLine, const QByteArray& InArray, QByteArray& OutArray) const;
    // The text as bytes of the program's 8-bit code page, one byte per character.
    void Str2ByteArray(const QString& StringIn, QByteArray& ByteArray) const;
    // Copies `ArrayIn` without its CR LF pairs; a lone CR or LF stays.
    void Unspan(const QByteArray& ArrayIn, QByteArray& ArrayOut) const;

  private:
    char alphabet_[64];
    unsigned char decode_[234];  // byte value -> 6-bit value, 64 for "=", 255 outside the alphabet
};
