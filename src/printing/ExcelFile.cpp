/*
 * Turns the caller's settings and cells into binary spreadsheet records and streams them through a
 * memory buffer to an output file. CreateFile must succeed first: it opens the output and writes
 * the opening records. The setters and cell writers then check and convert their arguments before
 * a record is begun, and CloseFile adds the page breaks and end record and commits the file.
 * Helpers report trouble by throwing Failure, which the public calls turn into a returned number.
 * Once a password is set, endRecord masks the body of later records by their position in the
 * stream, so record order and the running position matter.
 */
#include "printing/ExcelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/core/windows1252.h"

namespace {

// Record numbers.
constexpr uint16_t kRowRecord = 0x0008;
constexpr uint16_t kIntegerRecord = 0x0002;
constexpr uint16_t kNumberRecord = 0x0003;
constexpr uint16_t kLabelRecord = 0x0004;
constexpr uint16_t kBofRecord = 0x0009;
constexpr uint16_t kEofRecord = 0x000A;
constexpr uint16_t kProtectRecord = 0x0012;
constexpr uint16_t kHeaderRecord = 0x0014;
constexpr uint16_t kFooterRecord = 0x0015;
constexpr uint16_t kHorizontalPageBreaksRecord = 0x001B;
constexpr uint16_t kFormatRecord = 0x001E;
constexpr uint16_t kFormatCountRecord = 0x001F;
constexpr uint16_t kColWidthRecord = 0x0024;
constexpr uint16_t kDefaultRowHeightRecord = 0x0025;
constexpr uint16_t kPrintGridLinesRecord = 0x002B;
constexpr uint16_t kFilePassRecord = 0x002F;
constexpr uint16_t kFontRecord = 0x0031;
constexpr uint16_t kCodePageRecord = 0x0042;

// The code page of every text in the file: Windows-1252.
constexpr int kWindows1252 = 1252;

// The BOF record's kind of stream: a worksheet. (Readers refuse any other value here.)
constexpr int kWorksheetStream = 0x0010;

// The built-in number formats, by index.
const char* const kDefaultFormats[] = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "#,##0\\ \"$\";\\-#,##0\\ \"$\"",
    "#,##0\\ \"$\";[Red]\\-#,##0\\ \"$\"",
    "#,##0.00\\ \"$\";\\-#,##0.00\\ \"$\"",
    "#,##0.00\\ \"$\";[Red]\\-#,##0.00\\ \"$\"",
    "0%",
    "0.00%",
    "0.00E+00",
    "dd/mm/yy",
    "dd/\\ mmm\\ yy",
    "dd/\\ mmm",
    "mmm\\ yy",
    "h:mm\\ AM/PM",
    "h:mm:ss\\ AM/PM",
    "hh:mm",
    "hh:mm:ss",
    "dd/mm/yy\\ hh:mm",
    "##0.0E+0",
    "mm:ss",
    "@",
};

// The page-break record's length field must hold 2 + 2 bytes per break.
constexpr size_t kMaxPageBreaks = (0xFFFF - 2) / 2;

// Being noreturn lets value-returning helpers such as numberOf end in a call to it. The text set
// at the start serves err::InvalidArgument, which has no case of its own, and any other number not
// listed.
[[noreturn]] void fail(long number) {
    const char* text = "Invalid procedure call or argument";
    switch (number) {
        case err::Overflow:
            text = "Overflow";
            break;
        case err::TypeMismatch:
            text = "Type mismatch";
            break;
        case err::InvalidUseOfNull:
            text = "Invalid use of Null";
            break;
        case err::BadFileNameOrNumber:
            text = "Bad file name or number";
            break;
        case err::DeviceIOError:
            text = "Device I/O error";
            break;
        case err::DiskFull:
            text = "Disk full";
            break;
        case err::PermissionDenied:
            text = "Permission denied";
            break;
        case err::PathFileAccessError:
            text = "Path/File access error";
            break;
        case err::PathNotFound:
            text = "Path not found";
            break;
        default:
            break;
    }
    throw Failure(number, text);
}

// Runs one member's steps and turns a failure into its number.
template <typename Steps>
long guarded(Steps steps) {
    // Only Failure is turned into a number; any other exception, such as one for exhausted memory,
    // passes through to the caller. The steps may therefore call throwing helpers at any depth
    // without checking results.
    try {
        steps();
        return 0;
    } catch (const Failure& f) {
        return f.number();
    }
}

// A record body under construction.
class Body {
  public:
    Body() { bytes_.reserve(32); }  // a cell's record without regrowing
    // Keeps only the low eight bits, so the range check has to come before: 256 would be stored as
    // 0.
    Body& u8(int v) {
        bytes_.append(char(uint8_t(v)));
        return *this;
    }
    Body& u16(int v) {
        char le[2];
        // The unsigned cast lets the whole range 0 to 65535 through, which zero-based rows need; a
        // larger value would lose its high bits.
        qToLittleEndian(uint16_t(v), le);
        bytes_.append(le, 2);
        return *this;
    }
    Body& f64(double v) {
        uint64_t bits = 0;
        // Copies the bit pattern, not the numeric value, so that the eight bytes can be put in
        // little-endian order on any host.
        std::memcpy(&bits, &v, sizeof bits);
        char le[8];
        qToLittleEndian(bits, le);
        bytes_.append(le, 8);
        return *this;
    }
    // A one-byte count and the characters.
    Body& text(const QByteArray& chars) {
        // The count wraps above 255 and would then disagree with the characters that follow;
        // variable texts come through textField, which refuses such lengths.
        u8(int(chars.size()));
        bytes_.append(chars);
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// The most bytes a text field holds: its count is one byte.
constexpr qsizetype kMaxTextBytes = 255;

// Text of at most 255 bytes, else overflow.
QByteArray textField(const QString& text) {
    QByteArray chars = windows1252::encode(text);
    // The limit applies after encoding, because the count in the record is of bytes, not of UTF-16
    // units.
    if (chars.size() > kMaxTextBytes) fail(err::Overflow);
    return chars;
}

// A value that must fit one byte.
int byteField(int32_t v) {
    if (v < 0 || v > 255) fail(err::Overflow);
    return v;
}

// A row or column numbered from 1, as its zero-based 16-bit field.
int cellIndex(int32_t oneBased) {
    // Row 1 becomes 0 and row 65536 becomes 65535, the largest value the field holds; 0 and
    // negative numbers are refused rather than wrapped.
    if (oneBased < 1 || oneBased > 65536) fail(err::Overflow);
    return oneBased - 1;
}

// A height in points as twentieths of a point, which must fit a signed 16-bit field.
int twentieths(int points) {
    // Checked before multiplying, so the product can't overflow: 1638 points gives 32760, while
    // 1639 would give 32780, past 32767.
    if (points < 0 || points > 32767 / 20) fail(err::Overflow);
    return points * 20;
}

// Accepts numbers, text that num::parse can read, booleans and Currency; anything else, a date for
// instance, is a type mismatch. A true boolean counts as -1, so an integer cell made from it ends
// up in a number record.
double numberOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) fail(err::InvalidUseOfNull);
    switch (value.typeId()) {
        case QMetaType::QString:
            return num::parse(value.toString());
        case QMetaType::Bool:
            return value.toBool() ? -1 : 0;
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return value.toDouble();
        default:
            break;
    }
    // Currency is a registered custom type whose id is known only at run time, so it can't be a
    // case label in the switch.
    if (value.typeId() == qMetaTypeId<Currency>()) return value.value<Currency>().toDouble();
    fail(err::TypeMismatch);
}

// Gives the text of a label cell. Floating-point numbers and Currency go through their own plain
// formatting instead of QVariant's, and types not handled here fall back to QVariant::toString,
// which yields an empty string when no conversion exists.
QString textOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) fail(err::InvalidUseOfNull);
    switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::Bool:
            return value.toBool() ? "True" : "False";
        case QMetaType::Double:
        case QMetaType::Float:
            return num::plainText(value.toDouble());
        default:
            break;
    }
    if (value.typeId() == qMetaTypeId<Currency>()) return value.value<Currency>().toPlainText();
    return value.toString();
}

// --- password obfuscation of the records that follow the password record ---------------------

constexpr uint16_t kInitialCode[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                       0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr uint16_t kXorMatrix[105] = {
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7,
    0x9DCF, 0x2BBF, 0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4,
    0x1BA8, 0x3750, 0x6EA0, 0xDD40, 0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45,
    0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A, 0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC,
    0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0, 0xB861, 0x60E3, 0xC1C6, 0x93AD,
    0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10, 0xAA51, 0x4483,
    0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373,
    0x06E6, 0x0DCC, 0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};
constexpr uint8_t kPadding[15] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                  0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};

// Needs a password of 1 to 15 bytes: the length picks the starting value, and seven matrix entries
// are used up per byte. The walk goes backwards from the last byte, which uses entries 104 down to
// 98, so fifteen bytes use exactly the 105 entries.
uint16_t obfuscationKey(const QByteArray& password) {
    uint16_t key = kInitialCode[password.size() - 1];
    int element = 104;
    for (qsizetype i = password.size() - 1; i >= 0; --i) {
        uint8_t c = uint8_t(password[i]);
        for (int bit = 0; bit < 7; ++bit, --element) {
            // Tests bits 6 down to 0 by shifting left; the top bit of a byte has no influence on
            // the key.
            if (c & 0x40) key ^= kXorMatrix[element];
            c = uint8_t(c << 1);
        }
    }
    return key;
}

// Folds the password, last byte first, and then its length into a 15-bit value that is rotated
// left by one before each XOR. For the one-byte password "A" (0x41), v becomes 0x41, then 0x82 ^ 1
// = 0x83, and the result is 0x83 ^ 0xCE4B = 0xCEC8.
uint16_t passwordVerifier(const QByteArray& password) {
    uint16_t v = 0;
    auto mix = [&v](uint8_t b) { v = uint16_t((((v >> 14) & 1) | ((v << 1) & 0x7FFF)) ^ b); };
    for (qsizetype i = password.size() - 1; i >= 0; --i) mix(uint8_t(password[i]));
    mix(uint8_t(password.size()));
    return uint16_t(v ^ 0xCE4B);
}

// Builds the 16 mask bytes that endRecord uses: password bytes first, padding after them. Odd
// positions are mixed with the key's high byte and even ones with its low byte, and each result is
// rotated right by one bit. The password must have 1 to 15 bytes, or the indexes leave the arrays.
std::array<uint8_t, 16> obfuscationArray(const QByteArray& password, uint16_t key) {
    const uint8_t high = uint8_t(key >> 8), low = uint8_t(key & 0xFF);
    auto mixed = [](uint8_t a, uint8_t b) {
        const uint8_t x = a ^ b;
        return uint8_t((x >> 1) | (x << 7));
    };
    std::array<uint8_t, 16> out{};
    int i = int(password.size());
    // An odd length leaves the last password byte without a partner, so the first padding byte
    // joins it. With three bytes, out[3] gets the padding and out[2] the third byte, after which
    // the pair loop can fill out[1] and out[0].
    if (i % 2 == 1) {
        out[i] = mixed(kPadding[0], high);
        --i;
        out[i] = mixed(uint8_t(password[password.size() - 1]), low);
    }
    while (i > 0) {
        --i;
        out[i] = mixed(uint8_t(password[i]), high);
        --i;
        out[i] = mixed(uint8_t(password[i]), low);
    }
    i = 15;
    // Fills from the end down to the first free slot. For length 2, padding entries 13 to 0 go to
    // out[15] to out[2]; for length 3, entries 12 to 1 go to out[15] to out[4], since entry 0 is
    // already placed.
    for (int pad = 15 - int(password.size()); pad > 0;) {
        out[i--] = mixed(kPadding[pad--], high);
        out[i--] = mixed(kPadding[pad--], low);
    }
    return out;
}

}  // namespace

// Defined here and not in the header, which only forward-declares SaveFile: unique_ptr needs the
// complete type wherever it may have to delete the object.
ExcelFile::ExcelFile() = default;

// A file never closed is dropped with its temporary name; the target stays as it was.
ExcelFile::~ExcelFile() = default;

QByteArray ExcelFile::MKI(uint16_t x) {
    QByteArray out(2, '\0');
    qToLittleEndian(x, out.data());
    return out;
}

// Reserves header and body in the buffer and fills in the header. The returned pointer holds only
// until the buffer changes size again. The length field has 16 bits and size is not checked here,
// so callers must keep it within 65535. Since the buffer has already grown, a failure before
// endRecord would leave a half-filled record in it.
char* ExcelFile::beginRecord(uint16_t number, qsizetype size) {
    if (!file_) fail(err::BadFileNameOrNumber);
    recordStart_ = buffer_.size();
    buffer_.resize(recordStart_ + 4 + size);
    char* record = buffer_.data() + recordStart_;
    qToLittleEndian(number, record);
    qToLittleEndian(uint16_t(size), record + 2);
    return record + 4;
}

// Finishes the record begun last: masks its body if a password is in force, advances the stream
// position and flushes a full buffer. The four header bytes stay readable, so a reader can still
// step from record to record.
void ExcelFile::endRecord() {
    char* record = buffer_.data() + recordStart_;
    const qsizetype size = buffer_.size() - recordStart_;
    if (obfuscating_) {
        // Each body byte is rotated and mixed with the array entry chosen by its stream position
        // plus the body's length.
        const qint64 bodyStart = position_ + 4;
        // The length takes part in the choice of mask byte, so the body must be complete by now. A
        // body of 8 bytes starting at stream position 100 begins with entry (100 + 8) & 15 = 12.
        const qsizetype bodySize = size - 4;
        for (qsizetype i = 4; i < size; ++i) {
            const uint8_t b = uint8_t(record[i]);
            const uint8_t rotated = uint8_t((b << 5) | (b >> 3));
            record[i] = char(rotated ^ xorArray_[(bodyStart + bodySize + (i - 4)) & 15]);
        }
    }
    // Counts from the start of the file, not of the buffer, so flushing does not disturb the mask
    // index. It must come after the masking, which needs the position where this record starts.
    position_ += size;
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

// Convenience path for bodies built beforehand. An empty body, as in the end record, still gets
// its four-byte header.
void ExcelFile::writeRecord(uint16_t number, const QByteArray& body) {
    char* at = beginRecord(number, body.size());
    if (!body.isEmpty()) std::memcpy(at, body.constData(), size_t(body.size()));
    endRecord();
}

void ExcelFile::flushBuffer() {
    // Comparing the count also catches a write that stored only part of the buffer.
    const bool written = file_->write(buffer_) == buffer_.size();
    // Resizing to zero keeps the reserved memory for the next records, and it happens whether or
    // not the write succeeded.
    buffer_.resize(0);
    if (!written)
        fileFailed(file_->failure() == QFileDevice::ResourceError ? err::DiskFull : err::DeviceIOError);
}

// Can be called with no file open. It leaves opened_ and fileError_ alone, so CloseFile can
// discard the output and the reason for the failure still stays available.
void ExcelFile::discardFile() {
    if (file_) file_->cancelWriting();
    file_.reset();
    buffer_.resize(0);
}

void ExcelFile::fileFailed(long number) {
    // The reason is copied now because the SaveFile that holds it may be discarded as soon as the
    // exception has been caught.
    fileError_ = file_ ? file_->reason() : QString();
    fail(number);
}

QString ExcelFile::fitText(const QString& text) {
    const qsizetype end = fitLength(text);
    return end == text.size() ? text : text.left(end);
}

// Counts a surrogate pair as one character and never cuts through one; a lone surrogate counts as
// one too. A text of 300 units that starts with one pair and has no other is cut to 256 units,
// which are 255 characters.
qsizetype ExcelFile::fitLength(QStringView text) {
    if (text.size() <= kTextLimit) return text.size();  // no more characters than units
    qsizetype end = 0;
    for (int n = 0; n < kTextLimit && end < text.size(); ++n) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return end;
}

long ExcelFile::CreateFile(QString FileName) {
    return guarded([&] {
        // An earlier file still open is abandoned here, not closed, and the per-file state is
        // reset even if the new file then can't be opened.
        discardFile();
        position_ = 0;
        substitutedCells_ = 0;
        obfuscating_ = false;
        fileError_.clear();
        const QFileInfo target(FileName);
        if (FileName.isEmpty()) fail(err::PathFileAccessError);
        auto file = std::make_unique<SaveFile>(target.absoluteFilePath());
        // Unbuffered: the records come in chunks of the writer's own buffer.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            // Taken directly from the local object, because file_ is still null and fileFailed
            // would find no reason there.
            fileError_ = file->reason();
            // The missing folder is tested first: it is not writable either and would otherwise be
            // reported as a denied permission.
            if (!target.absoluteDir().exists()) fail(err::PathNotFound);
            if (target.isDir()) fail(err::PathFileAccessError);
            const bool denied =
                !QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable());
            fail(denied ? err::PermissionDenied : err::PathFileAccessError);
        }
        // Must precede the first writeRecord, since beginRecord refuses to work without an open
        // file.
        file_ = std::move(file);
        opened_ = true;
        buffer_.resize(0);
        // Between records the buffer holds less than kBufferSize, because endRecord flushes from
        // that size on. Adding the longest possible record therefore needs no reallocation.
        buffer_.reserve(kBufferSize + 4 + 0xFFFF);  // the longest record on a nearly full buffer
        // Version 2, then the kind of stream that follows: 0x0010, a worksheet.
        writeRecord(kBofRecord, Body().u16(2).u16(kWorksheetStream).bytes());
        // Without it a reader has to guess the texts' code page, and many take them for ASCII.
        writeRecord(kCodePageRecord, Body().u16(kWindows1252).bytes());
        WriteDefaultFormats();
        // Breaks belong to one file; those noted before this call are dropped.
        pageBreaks_.clear();
    });
}

long ExcelFile::CloseFile() {
    // With no file ever opened there is nothing to close, and that counts as success. After an
    // earlier close the flag is still set, so the steps below run and fail in beginRecord with a
    // bad file number.
    if (!opened_) return 0;
    const long result = guarded([&] {
        if (!pageBreaks_.empty()) {
            // The breaks are written in ascending row order, whatever the order of the calls that
            // noted them.
            std::vector<uint16_t> rows = pageBreaks_;
            std::sort(rows.begin(), rows.end());
            Body body;
            body.u16(int(rows.size()));
            for (uint16_t row : rows) body.u16(row);
            writeRecord(kHorizontalPageBreaksRecord, body.bytes());
        }
        writeRecord(kEofRecord, {});
        // The remaining records must reach the file before finish puts it in place.
        flushBuffer();
        if (!file_->finish()) {
            const auto error = file_->failure();
            fileFailed(error == QFileDevice::ResourceError ? err::DiskFull
                       : error == QFileDevice::WriteError  ? err::DeviceIOError
                                                           : err::PathFileAccessError);
        }
        file_.reset();
    });
    // Any failure on the way drops the temporary file. fileError_ was filled before this, so the
    // reason survives.
    if (result != 0) discardFile();
    return result;
}

// Only notes the row; the record is written by CloseFile. The count is limited here because the
// record's 16-bit length would wrap with more breaks: 32766 of them give 2 + 65532 = 65534 bytes.
long ExcelFile::InsertHorizPageBreak(int32_t lrow) {
    return guarded([&] {
        const int row = cellIndex(lrow);
        if (pageBreaks_.size() >= kMaxPageBreaks) fail(err::Overflow);
        pageBreaks_.push_back(uint16_t(row));
    });
}

long ExcelFile::WriteValue(int32_t ValueType, int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked,
                           int32_t lrow, int32_t lcol, const QVariant& value, int32_t CellFormat) {
    return guarded([&] {
        // An unknown kind is skipped and still returns 0, before the value or the position is
        // looked at.
        if (ValueType < IntegerCell || ValueType > LabelCell) return;
        // Every conversion comes before the first byte is written.
        if (ValueType == LabelCell) {
            // The temporary string from textOf lives until writeLabel returns, so the view passed
            // on stays valid.
            writeLabel(CellFontUsed, Alignment, HiddenLocked, lrow, lcol, textOf(value), CellFormat);
            return;
        }
        int16_t integer = 0;
        double number = 0;
        if (ValueType == IntegerCell) {
            integer = num::toInt16(numberOf(value));
        } else {
            number = numberOf(value);
            // Infinity and NaN are refused here, so they never reach a number record.
            if (!std::isfinite(number)) fail(err::Overflow);
        }
        const int row = cellIndex(lrow), col = cellIndex(lcol);
        // Format and font share one byte: format 2 with Font1 (64) gives 66. The sum is taken in
        // 64 bits so that two large arguments can't overflow before the range check.
        const int64_t style = int64_t(CellFormat) + CellFontUsed;  // format index and font bits
        if (style < 0 || style > 255) fail(err::Overflow);
        const int protection = byteField(HiddenLocked), alignment = byteField(Alignment);
        Body body;
        body.u16(row).u16(col).u8(protection).u8(int(style)).u8(alignment);
        if (ValueType == IntegerCell && integer >= 0) {
            writeRecord(kIntegerRecord, body.u16(integer).bytes());
        } else if (ValueType == IntegerCell) {
            // The integer record holds no sign (readers take -2 for 65534): a negative whole
            // number goes into a number record.
            writeRecord(kNumberRecord, body.f64(integer).bytes());
        } else {
            writeRecord(kNumberRecord, body.f64(number).bytes());
        }
    });
}

long ExcelFile::WriteText(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lrow,
                          int32_t lcol, QStringView text, int32_t CellFormat) {
    return guarded([&] { writeLabel(CellFontUsed, Alignment, HiddenLocked, lrow, lcol, text, CellFormat); });
}

// Writes straight into the record buffer without building a Body, so all checks come before
// beginRecord. Failures are thrown, and WriteValue and WriteText catch them in guarded.
void ExcelFile::writeLabel(int32_t font, int32_t alignment, int32_t hiddenLocked, int32_t lrow, int32_t lcol,
                           QStringView text, int32_t format) {
    // A character takes one or two units and becomes one byte: more than twice the limit in
    // units is more than the limit in bytes.
    if (text.size() > 2 * kMaxTextBytes) fail(err::Overflow);
    // Large enough for any text that passed the check above: 510 units give at most 510 bytes, and
    // the exact limit is tested after encoding.
    char chars[2 * kMaxTextBytes];
    bool substituted = false;
    const qsizetype length = windows1252::encodeInto(text, chars, &substituted);
    if (length > kMaxTextBytes) fail(err::Overflow);
    const int row = cellIndex(lrow), col = cellIndex(lcol);
    const int64_t style = int64_t(format) + font;  // format index and font bits
    if (style < 0 || style > 255) fail(err::Overflow);
    const int protection = byteField(hiddenLocked), align = byteField(alignment);
    char* body = beginRecord(kLabelRecord, 8 + length);
    qToLittleEndian(uint16_t(row), body);
    qToLittleEndian(uint16_t(col), body + 2);
    body[4] = char(protection);
    body[5] = char(style);
    body[6] = char(align);
    body[7] = char(length);
    std::memcpy(body + 8, chars, size_t(length));
    endRecord();
    // Counted per cell, not per character, and only once the record has been completed without a
    // failure.
    if (substituted) ++substitutedCells_;
}

long ExcelFile::SetMargin(int32_t Margin, double MarginValue) {
    return guarded([&] {
        // The margin constants are themselves the record numbers, so this range check also keeps
        // other record types from being written.
        if (Margin < LeftMargin || Margin > BottomMargin) fail(err::InvalidArgument);
        // NaN needs the finite test, because comparing it with 0 is false.
        if (!std::isfinite(MarginValue) || MarginValue < 0) fail(err::InvalidArgument);
        writeRecord(uint16_t(Margin), Body().f64(MarginValue).bytes());
    });
}

long ExcelFile::SetColumnWidth(int FirstColumn, int LastColumn, int WidthValue) {
    return guarded([&] {
        // The zero-based columns must fit one byte each: 1 to 255 become 0 to 254. Range errors
        // are reported as overflow before the order of the two columns is checked.
        if (FirstColumn < 1 || FirstColumn > 255 || LastColumn < 1 || LastColumn > 255) fail(err::Overflow);
        // The width is stored in 256ths of a character, so 10 becomes 2560 and the largest, 127,
        // becomes 32512; 128 would give 32768, past a signed 16-bit field.
        if (WidthValue < 0 || WidthValue >= 128) fail(err::Overflow);
        if (FirstColumn > LastColumn) fail(err::InvalidArgument);
        writeRecord(kColWidthRecord,
                    Body().u8(FirstColumn - 1).u8(LastColumn - 1).u16(WidthValue * 256).bytes());
    });
}

// Bold and italic at 10 points are stored as height 200 and attributes 3. The place of this call
// among the SetFont calls decides which CellFont value selects the font.
long ExcelFile::SetFont(const QString& FontName, int FontHeight, int32_t FontFormat) {
    return guarded([&] {
        const int height = twentieths(FontHeight);
        const int attributes = byteField(FontFormat);
        const QByteArray name = textField(FontName);
        writeRecord(kFontRecord, Body().u16(height).u8(attributes).u8(0).text(name).bytes());
    });
}

// A text over 255 bytes is refused with an overflow, not shortened; fitText can cut it beforehand.
long ExcelFile::SetHeader(const QString& HeaderText) {
    return guarded([&] { writeRecord(kHeaderRecord, Body().text(textField(HeaderText)).bytes()); });
}

long ExcelFile::SetFooter(const QString& FooterText) {
    return guarded([&] { writeRecord(kFooterRecord, Body().text(textField(FooterText)).bytes()); });
}

long ExcelFile::SetFilePassword(const QString& PasswordText) {
    return guarded([&] {
        bool substituted = false;
        const QByteArray password = windows1252::encode(PasswordText, &substituted);
        // The length limits protect the table lookups in the key and mask functions. A substituted
        // character is refused because different passwords would otherwise collapse into the same
        // one containing "?".
        if (password.isEmpty() || password.size() > 15 || substituted) fail(err::InvalidArgument);
        // One password per file: a second would change the mask in the middle of the stream.
        if (obfuscating_) fail(err::InvalidArgument);
        const uint16_t key = obfuscationKey(password);
        writeRecord(kFilePassRecord, Body().u16(key).u16(passwordVerifier(password)).bytes());
        // Set only after the password record is written, so that its own body stays readable; a
        // reader needs the key and verifier from it before it can unmask the rest.
        xorArray_ = obfuscationArray(password, key);
        obfuscating_ = true;
    });
}

// The number from guarded is dropped, so a call with no file open simply has no effect.
void ExcelFile::PrintGridLines(bool print) {
    guarded([&] { writeRecord(kPrintGridLinesRecord, Body().u16(print ? 1 : 0).bytes()); });
}

// Writes a flag only; it neither needs nor sets the password of SetFilePassword.
void ExcelFile::ProtectSpreadsheet(bool protect) {
    guarded([&] { writeRecord(kProtectRecord, Body().u16(protect ? 1 : 0).bytes()); });
}

// Not wrapped in guarded, so a failure reaches the caller as an exception; within CreateFile that
// call's own guard catches it. The position in the table becomes the format's index for
// CellFormat.
long ExcelFile::WriteDefaultFormats() {
    // The stored number is the highest index, 23 for the 24 formats, not their count.
    writeRecord(kFormatCountRecord, Body().u16(int(std::size(kDefaultFormats)) - 1).bytes());
    for (const char* format : kDefaultFormats)
        writeRecord(kFormatRecord, Body().text(QByteArray(format)).bytes());
    return 0;
}

long ExcelFile::SetDefaultRowHeight(int HeightValue) {
    return guarded(
        [&] { writeRecord(kDefaultRowHeightRecord, Body().u16(twentieths(HeightValue)).bytes()); });
}

long ExcelFile::SetRowHeight(int32_t lrow, int HeightValue) {
    return guarded([&] {
        // Row and height are both checked before the body is built. Row 1 at 15 points stores 0
        // and 300.
        const int row = cellIndex(lrow);
        const int height = twentieths(HeightValue);
        Body body;
        body.u16(row).u16(0).u16(256).u16(height).u16(0).u8(0).u16(0).u8(0).u8(0).u8(0);
        writeRecord(kRowRecord, body.bytes());
    });
}
