#pragma once
// Error numbers that the program reports. They keep the values users and the error report
// service already know.
namespace err {
constexpr long InvalidArgument = 5;  // an argument outside what the call accepts
constexpr long Overflow = 6;         // a number does not fit its type
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;         // a text that is not a number, and the like
constexpr long LayoutCycle = 28;          // sub-report layouts that lead back to one being linked
constexpr long BadFileNameOrNumber = 52;  // a file that is not open
constexpr long FileNotFound = 53;
constexpr long FileAlreadyOpen = 55;
constexpr long DeviceIOError = 57;  // a write to disk failed
constexpr long FileAlreadyExists = 58;
constexpr long DiskFull = 61;
constexpr long PermissionDenied = 70;
constexpr long PathFileAccessError = 75;  // a file or folder cannot be read, written or replaced
constexpr long PathNotFound = 76;
constexpr long ObjectNotSet = 91;  // an action with nothing selected
constexpr long InvalidUseOfNull = 94;
constexpr long FormAlreadyShown = 400;
constexpr long InvalidFileFormat = 321;  // a file that is not of the kind it should be
constexpr long InvalidPropertyValue = 380;
constexpr long CannotCreateObject = 430;      // a platform service cannot be used
constexpr long NoCurrentRecord = 3021;        // reading past the end of a result, or of an empty one
constexpr long DuplicateKey = 3022;           // a row with the same key exists already
constexpr long FieldTooSmall = 3163;          // a text longer than its column
constexpr long DatabaseBusy = 3218;           // locked by another workstation
constexpr long ItemNotFound = 3265;           // no column of that name
constexpr long NotUpdatable = 3251;           // the rows of this query cannot be changed
constexpr long ObjectClosed = 3704;           // the recordset is closed
constexpr long RowNotFound = -2147217864;     // the row was deleted since it was read
constexpr long QueryFailed = -2147217900;     // the query text or a write was refused
constexpr long GeneralFailure = -2147467259;  // the database cannot be opened
constexpr long PrinterError = 482;
constexpr long CannotDecrypt = -2147220991;  // a stored secret does not open with the key in use
constexpr long KeyNeeded = -2147220990;      // the key of stored secrets is missing; none may be made
constexpr long RequestFailed = 35761;        // a web request got no reply
}  // namespace err
