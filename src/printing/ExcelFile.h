#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SaveFile;

// Writes one worksheet in the BIFF2 spreadsheet format, record by record, in the order of the
// calls. No cells are kept in memory: the records pass through a buffer of kBufferSize bytes to
// the file; only the horizontal page breaks are collected and written when the file is closed.
//
// Every function returns 0 or the number of the error that stopped it, and a failing call writes
// nothing of its record; when the file itself failed, fileError() gives the system's reason. The records go
// to a temporary file beside the target, which takes the target's name only when CloseFile succeeds: an
// export that fails or is abandoned leaves the target as it was.
//
// Rows and columns are numbered from 1 by the caller (1 to 65536; columns of SetColumnWidth 1 to
// 255). Texts are written in Windows-1252, which the file names after its opening record; a
// character that has no byte there becomes "?", and the 255-character limit of a text counts
// those bytes.
class ExcelFile {
  public:
    // ValueType of WriteValue.
    enum CellKind { IntegerCell = 0, NumberCell = 1, LabelCell = 2 };
    // Margin of SetMargin: the record number of the margin.
    enum MarginKind { LeftMargin = 38, RightMargin = 39, TopMargin = 40, BottomMargin = 41 };
    // FontFormat of SetFont, added together.
    enum FontAttribute { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };
    // Alignment of WriteValue (horizontal part; the border bits 8 to 128 may be added).
    enum CellAlignment { AlignGeneral = 0, AlignLeft = 1, AlignCentre = 2, AlignRight = 3, AlignFill = 4 };
    // CellFontUsed of WriteValue: the first to fourth font record.
    enum CellFont { Font0 = 0, Font1 = 64, Font2 = 128, Font3 = 192 };
    // HiddenLocked of WriteValue.
    enum CellProtection { CellNormal = 0, CellLocked = 64, CellHidden = 128 };

    ExcelFile();
    ~ExcelFile();
    ExcelFile(const ExcelFile&) = delete;
    ExcelFile& operator=(const ExcelFile&) = delete;

    // Starts the file FileName (replacing an existing one when closed) with its opening records.
    long CreateFile(QString FileName);
    // Writes the collected page breaks and the end record, and puts the file in place. Does nothing
    // when no file was ever opened; after a close, a further close fails.
    long CloseFile();
    // Row lrow begins a new page.
    long InsertHorizPageBreak(int32_t lrow);
    // One cell: ValueType 0 a 16-bit integer (rounded half to even), 1 a number, 2 a text; any
    // other type writes nothing. CellFormat is the index of a number format (0 to 23).
    long WriteValue(int32_t ValueType, int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked,
                    int32_t lrow, int32_t lcol, const QVariant& value, int32_t CellFormat = 0);
    // A text cell: what WriteValue writes for a LabelCell of `text`.
    long WriteText(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lrow, int32_t lcol,
                   QStringView text, int32_t CellFormat = 0);
    // Margin is one of MarginKind; MarginValue in inches.
    long SetMargin(int32_t Margin, double MarginValue);
    // WidthValue in characters (0 to 127).
    long SetColumnWidth(int FirstColumn, int LastColumn, int WidthValue);
    // FontHeight in points. Fonts are numbered from 0 in the order of these calls.
    long SetFont(const QString& FontName, int FontHeight, int32_t FontFormat);
    long SetHeader(const QString& HeaderText);
    long SetFooter(const QString& FooterText);
    // Protects the file with a password of 1 to 15 characters: records written after this one
    // are obfuscated with it.
    long SetFilePassword(const QString& PasswordText);
    // Write-only settings; a failure is not reported.
    void PrintGridLines(bool print);
    void ProtectSpreadsheet(bool protect);
    // The number format count and the 24 built-in formats. A failure is thrown (Failure).
    long WriteDefaultFormats();
    // The two bytes of x, low byte first.
    static QByteArray MKI(uint16_t x);
    // The last row number a file holds: rows are stored as 16-bit numbers counted from 0.
    static constexpr int32_t kRowLimit = 65536;
    // The longest text a cell, header or footer holds, in characters.
    static constexpr int kTextLimit = 255;
    // `text` cut to what a cell holds: its first kTextLimit characters.
    static QString fitText(const QString& text);
    // The length in units of fitText(text).
    static qsizetype fitLength(QStringView text);
    // The records written before the file is: the buffer's size (a record may end past it).
    static constexpr qsizetype kBufferSize = 256 * 1024;
    // The system's reason why the file could not be created, written or put in place, from the
    // last call that failed on it; empty after a successful CreateFile.
    const QString& fileError() const { return fileError_; }
    // The text cells written since CreateFile in which a character that has no byte in
    // Windows-1252 became "?".
    int substitutedCells() const { return substitutedCells_; }
    // HeightValue in points.
    long SetDefaultRowHeight(int HeightValue);
    long SetRowHeight(int32_t lrow, int HeightValue);

  private:
    // A record of `size` body bytes begins in the buffer; the caller fills the body that this
    // returns, without failing, and ends the record with endRecord().
    char* beginRecord(uint16_t number, qsizetype size);
    void endRecord();
    void writeRecord(uint16_t number, const QByteArray& body);
    void writeLabel(int32_t font, int32_t alignment, int32_t hiddenLocked, int32_t lrow, int32_t lcol,
                    QStringView text, int32_t format);
    // Writes the buffer into the file and empties it.
    void flushBuffer();
    void discardFile();
    [[noreturn]] void fileFailed(long number);

    std::unique_ptr<SaveFile> file_;  // the open output; null when none is open
    bool opened_ = false;             // a file was opened once (a close does not clear it)
    qint64 position_ = 0;             // bytes of the records ended so far
    std::vector<uint16_t> pageBreaks_;
    bool obfuscating_ = false;
    std::array<uint8_t, 16> xorArray_{};
    QByteArray buffer_;          // records not yet in the file
    qsizetype recordStart_ = 0;  // where the record being written begins in buffer_
    QString fileError_;
    int substitutedCells_ = 0;
};
