/*
 * Turns a report into XML text and back, and reads or writes that text as a file. One table of
 * properties per control kind drives both directions: the writer calls the getters and leaves out
 * values equal to a new control's, while the reader takes the same table as the list of permitted
 * attributes and calls the setters. Loading runs from the file's bytes through an XML reader into
 * a temporary report, and the caller's report changes once the whole text has been accepted. Value
 * parsers throw a small internal type, which the reader turns into a failure carrying the source
 * and line.
 */
#include "platform/report/layoutfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/savefile.h"

namespace report {

namespace {

// Compared as exact text on reading, so "1.0" or a missing Version is refused. Changing it makes
// files written earlier unreadable.
constexpr auto kVersion = "1";

// A property that a layout file may carry: read from a control as text, and set from text
// (throwing a plain message when the text does not fit).
struct Property {
    // Kept as a bare pointer, so it must outlive the property; string literals do.
    const char* name;
    // The accessors cast the control to a concrete class without checking it. Use a property only
    // on a control of the kind whose list from propertiesOf holds it.
    std::function<QString(const Control&)> get;
    std::function<void(Control&, const QString&)> set;
};

// Thrown by the parsers below, which know neither the source nor the line; readLayoutText catches
// it and adds both.
struct BadValue {
    QString what;
};

// Writes the fewest digits that read back as the same double, so 0.1 gives "0.1" and saving
// repeatedly does not drift. The decimal mark is a point whatever the user's locale, as numberOf
// expects.
QString numberText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }
// Empty text is not a number either, so Left="" fails instead of giving 0.
double numberOf(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok) throw BadValue{"\"" + s + "\" is not a number"};
    return v;
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
// Case is ignored, so "true" passes, but "1" and empty text throw.
bool boolOf(const QString& s) {
    if (s.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (s.compare("False", Qt::CaseInsensitive) == 0) return false;
    throw BadValue{"\"" + s + "\" is neither True nor False"};
}

// "#rrggbb", "#aarrggbb" when not opaque, "" for no colour.
QString colorText(const QColor& c) {
    // Without this test an invalid colour would be named "#000000" and come back as black instead
    // of no colour.
    if (!c.isValid()) return {};
    // Opaque red gives "#ff0000"; the same red with alpha 128 gives "#80ff0000".
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}
QColor colorOf(const QString& s) {
    if (s.isEmpty()) return {};
    const QColor c = QColor::fromString(s);
    // The '#' test turns away colour names such as "red", which fromString would accept.
    if (!s.startsWith('#') || !c.isValid()) throw BadValue{"\"" + s + "\" is not a colour"};
    return c;
}

// A text among fixed choices, by position.
QString choiceText(int value, const QStringList& choices) { return choices.value(value); }
// Returns the position, which callers cast straight to an enum: "center" in kAligns gives 2 and so
// Align(2). Case is ignored; text outside the list throws.
int choiceOf(const QString& s, const QStringList& choices) {
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].compare(s, Qt::CaseInsensitive) == 0) return i;
    throw BadValue{"\"" + s + "\" is not one of " + choices.join(", ")};
}

// In this and the next three lists the position of a text is the numeric value of its enumerator.
// Reordering a list without its enum would silently give files another meaning.
const QStringList kAligns{"Left", "Right", "Center"};
const QStringList kSizeModes{"Clip", "Stretch", "Zoom"};
const QStringList kSectionTypes{"ReportHeader", "PageHeader", "GroupHeader", "Detail",
                                "GroupFooter",  "PageFooter", "ReportFooter"};
// Also the element names in the file and the size of the table in pristine(), so a new control
// kind needs its name here before it is used.
const QStringList kKinds{"Label", "TextBox", "Picture", "Line", "Shape", "SubReport"};

// T comes from the member pointer's type and is the class the control is cast to. The lambdas copy
// the member pointer, so nothing refers back to this call.
template <class T>
Property number(const char* name, double T::*member) {
    return {name, [member](const Control& c) { return numberText(static_cast<const T&>(c).*member); },
            [member](Control& c, const QString& s) { static_cast<T&>(c).*member = numberOf(s); }};
}
template <class T>
Property flag(const char* name, bool T::*member) {
    return {name, [member](const Control& c) { return boolText(static_cast<const T&>(c).*member); },
            [member](Control& c, const QString& s) { static_cast<T&>(c).*member = boolOf(s); }};
}
// Takes the text as it stands, so this setter never throws BadValue.
template <class T>
Property text(const char* name, QString T::*member) {
    return {name, [member](const Control& c) { return static_cast<const T&>(c).*member; },
            [member](Control& c, const QString& s) { static_cast<T&>(c).*member = s; }};
}
// An empty attribute sets an invalid colour, which lets a file clear a colour that a new control
// has.
template <class T>
Property color(const char* name, QColor T::*member) {
    return {name, [member](const Control& c) { return colorText(static_cast<const T&>(c).*member); },
            [member](Control& c, const QString& s) { static_cast<T&>(c).*member = colorOf(s); }};
}
// The font is a member of the text control, so the pointer leads into Font and the cast is fixed
// to TextControl.
Property fontNumber(const char* name, double Font::*member) {
    return {
        name,
        [member](const Control& c) { return numberText(static_cast<const TextControl&>(c).font.*member); },
        [member](Control& c, const QString& s) { static_cast<TextControl&>(c).font.*member = numberOf(s); }};
}
Property fontFlag(const char* name, bool Font::*member) {
    return {
        name,
        [member](const Control& c) { return boolText(static_cast<const TextControl&>(c).font.*member); },
        [member](Control& c, const QString& s) { static_cast<TextControl&>(c).font.*member = boolOf(s); }};
}

// The end points of a line: setting one moves the line's box with it.
Property lineEnd(const char* name, int which) {
    // `which` indexes the array of ends below and must be 0 to 3, for X1, Y1, X2 and Y2.
    return {name,
            [which](const Control& c) {
                const auto& l = static_cast<const Line&>(c);
                const double v[] = {l.x1, l.y1, l.x2, l.y2};
                return numberText(v[which]);
            },
            [which](Control& c, const QString& s) {
                auto& l = static_cast<Line&>(c);
                // Takes all four ends, replaces one and hands them back together, since setEnds is
                // what keeps the box in step. On a new line with all ends 0, X2="500" calls
                // setEnds(0, 0, 500, 0). A bad number throws before setEnds, leaving the line as
                // it was.
                double v[] = {l.x1, l.y1, l.x2, l.y2};
                v[which] = numberOf(s);
                l.setEnds(v[0], v[1], v[2], v[3]);
            }};
}

// The properties of each kind of control, in the order they are written.
const QList<Property>& propertiesOf(Control::Kind kind) {
    // These lists are built once, on the first call, and returned by reference. `box` and
    // `visible` must stay ahead of the lists that copy them, because statics are initialised in
    // the order they are reached.
    static const QList<Property> box{number("Left", &Control::left), number("Top", &Control::top),
                                     number("Width", &Control::width), number("Height", &Control::height)};
    static const Property visible = flag("Visible", &Control::visible);
    static const QList<Property> textual = [] {
        QList<Property> p = box;
        p << visible << text("Text", &TextControl::text) << text("DataField", &TextControl::dataField)
          << text("OutputFormat", &TextControl::outputFormat)
          << Property{"Align",
                      [](const Control& c) {
                          return choiceText(int(static_cast<const TextControl&>(c).align), kAligns);
                      },
                      [](Control& c, const QString& s) {
                          static_cast<TextControl&>(c).align = Align(choiceOf(s, kAligns));
                      }}
          << Property{"FontName",
                      [](const Control& c) { return static_cast<const TextControl&>(c).font.name; },
                      [](Control& c, const QString& s) { static_cast<TextControl&>(c).font.name = s; }}
          << fontNumber("FontSize", &Font::size) << fontFlag("Bold", &Font::bold)
          << fontFlag("Italic", &Font::italic) << fontFlag("Underline", &Font::underline)
          << color("ForeColor", &TextControl::foreColor) << color("BackColor", &TextControl::backColor)
          << flag("Border", &TextControl::border) << color("BorderColor", &TextControl::borderColor)
          << flag("CanGrow", &TextControl::canGrow);
        return p;
    }();
    static const QList<Property> picture = [] {
        QList<Property> p = box;
        p << visible
          << Property{"SizeMode",
                      [](const Control& c) {
                          return choiceText(int(static_cast<const Picture&>(c).sizeMode), kSizeModes);
                      },
                      [](Control& c, const QString& s) {
                          static_cast<Picture&>(c).sizeMode = Picture::SizeMode(choiceOf(s, kSizeModes));
                      }};
        return p;
    }();
    // Has no Left, Top, Width or Height, as the box follows from the ends; a Line element carrying
    // one of those is refused as having an unknown attribute.
    static const QList<Property> line{lineEnd("X1", 0),
                                      lineEnd("Y1", 1),
                                      lineEnd("X2", 2),
                                      lineEnd("Y2", 3),
                                      visible,
                                      number("Weight", &Line::weight),
                                      flag("Dashed", &Line::dashed),
                                      color("Color", &Line::color)};
    static const QList<Property> shape = [] {
        QList<Property> p = box;
        p << visible << color("LineColor", &Shape::lineColor) << color("FillColor", &Shape::fillColor)
          << number("LineWeight", &Shape::lineWeight);
        return p;
    }();
    static const QList<Property> subReport = [] {
        QList<Property> p = box;
        p << visible << text("ReportName", &SubReport::reportName);
        return p;
    }();
    switch (kind) {
        case Control::Label:
        // Labels and text boxes share a list, so a Label may carry DataField or CanGrow as well.
        case Control::TextBox:
            return textual;
        case Control::Picture:
            return picture;
        case Control::Line:
            return line;
        case Control::Shape:
            return shape;
        // Leaves the switch for the return below, which also serves any kind without a case of its
        // own.
        case Control::SubReport:
            break;
    }
    return subReport;
}

// A new control of a kind, as a section makes it.
Control& addControl(Section& s, Control::Kind kind, const QString& name) {
    // Position and size start at 0 and are filled in by the property setters. Both the reader and
    // pristine() create controls here, so an attribute left out when writing means the same value
    // when reading.
    switch (kind) {
        case Control::Label:
            return s.addLabel(name, QString(), 0, 0, 0, 0);
        case Control::TextBox:
            return s.addTextBox(name, 0, 0, 0, 0);
        case Control::Picture:
            return s.addPicture(name, 0, 0, 0, 0);
        case Control::Line:
            return s.addLine(name, 0, 0, 0, 0);
        case Control::Shape:
            return s.addShape(name, 0, 0, 0, 0);
        case Control::SubReport:
            break;
    }
    return s.addSubReport(name, 0, 0, 0, 0);
}

// The properties of a control of its kind as they are when it is new.
const Control& pristine(Control::Kind kind) {
    // Holds the sample controls for the life of the program; the table below merely points at
    // them.
    static Section blank(Section::Detail, QString(), 0);
    static std::vector<const Control*> made(kKinds.size(), nullptr);
    const Control*& c = made[size_t(kind)];
    // Makes the sample on the first request for its kind; later calls return the same one.
    if (!c) c = &addControl(blank, kind, QString());
    return *c;
}

}  // namespace

// A kind beyond the list gives an empty string.
QString kindName(Control::Kind kind) { return kKinds.value(int(kind)); }

QByteArray layoutText(const Report& r) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement("Report");
    // Page attributes are written even when they equal the defaults, unlike the properties of
    // controls.
    w.writeAttribute("Version", kVersion);
    w.writeAttribute("Name", r.caption);
    w.writeAttribute("PaperWidth", numberText(r.paperSize.width()));
    w.writeAttribute("PaperHeight", numberText(r.paperSize.height()));
    w.writeAttribute("LeftMargin", numberText(r.leftMargin));
    w.writeAttribute("RightMargin", numberText(r.rightMargin));
    w.writeAttribute("TopMargin", numberText(r.topMargin));
    w.writeAttribute("BottomMargin", numberText(r.bottomMargin));
    w.writeAttribute("PrintWidth", numberText(r.printWidth));
    for (const auto& s : r.sections()) {
        w.writeStartElement("Section");
        w.writeAttribute("Type", kSectionTypes.value(int(s->kind())));
        w.writeAttribute("Name", s->name());
        w.writeAttribute("Height", numberText(s->height));
        // Left out when true, because the reader starts from visible; likewise an empty GroupField
        // is left out below.
        if (!s->visible) w.writeAttribute("Visible", boolText(false));
        if (!s->groupField.isEmpty()) w.writeAttribute("GroupField", s->groupField);
        for (const auto& c : s->controls()) {
            w.writeStartElement(kindName(c->kind()));
            w.writeAttribute("Name", c->name());
            const Control& blank = pristine(c->kind());
            for (const Property& p : propertiesOf(c->kind())) {
                const QString value = p.get(*c);
                // Compared as text, in the form the file would hold. A new line with X2 set to 500
                // gets X2="500" but no X1, Y1 or Y2. Changing a default of new controls therefore
                // changes how existing files read.
                if (value != p.get(blank)) w.writeAttribute(p.name, value);
            }
            if (c->kind() == Control::Picture) {
                const QImage& image = static_cast<const Picture&>(*c).picture;
                // A null image leaves the element without text, which the reader takes as no
                // picture.
                if (!image.isNull()) {
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    image.save(&buffer, "PNG");
                    // Must follow the attributes, since writing text closes the start tag.
                    w.writeCharacters(QString::fromLatin1(png.toBase64()));
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void readLayoutText(Report& r, const QByteArray& text, const QString& source) {
    QXmlStreamReader x(text);
    // Never returns: the code after each call relies on the throw. The line is where the reader
    // stands, which for a start tag spread over several lines may not be that of the faulty
    // attribute.
    auto fail = [&](const QString& what) {
        throw Failure(
            err::InvalidFileFormat,
            QString("%1 is not a report layout: line %2: %3").arg(source).arg(x.lineNumber()).arg(what));
    };
    // Each element's attributes, checked against the names it may carry.
    auto attributes = [&](const QStringList& allowed) {
        QList<std::pair<QString, QString>> out;
        for (const QXmlStreamAttribute& a : x.attributes()) {
            const QString name = a.name().toString();
            // Names must match in case, though True/False and choice values need not.
            if (!allowed.contains(name)) fail("unknown attribute " + name + " of " + x.name().toString());
            out.append({name, a.value().toString()});
        }
        return out;
    };
    auto nextElement = [&]() -> bool {  // false at the end of the enclosing element
        // Comments and indentation are skipped. After true, the caller must read that element to
        // its end before calling again, or its children would pass for siblings. Malformed XML
        // also gives false, so the loops unwind and the error is raised by the check after them.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) return true;
            if (x.isEndElement()) return false;
            if (x.isCharacters() && !x.isWhitespace()) fail("unexpected text");
        }
        return false;
    };

    // Filled in place of `r`, so a failure halfway leaves the caller's report untouched. A page
    // attribute missing from the file takes a new report's value, not the one `r` had.
    Report loaded;
    if (!x.readNextStartElement()) fail(x.hasError() ? x.errorString() : QStringLiteral("no Report element"));
    if (x.name() != QLatin1String("Report"))
        fail("the first element is " + x.name().toString() + ", not Report");
    try {
        QString version;
        for (const auto& [name, value] :
             attributes({"Version", "Name", "PaperWidth", "PaperHeight", "LeftMargin", "RightMargin",
                         "TopMargin", "BottomMargin", "PrintWidth"})) {
            if (name == "Version") version = value;
            if (name == "Name") loaded.caption = value;
            if (name == "PaperWidth") loaded.paperSize.setWidth(numberOf(value));
            if (name == "PaperHeight") loaded.paperSize.setHeight(numberOf(value));
            if (name == "LeftMargin") loaded.leftMargin = numberOf(value);
            if (name == "RightMargin") loaded.rightMargin = numberOf(value);
            if (name == "TopMargin") loaded.topMargin = numberOf(value);
            if (name == "BottomMargin") loaded.bottomMargin = numberOf(value);
            if (name == "PrintWidth") loaded.printWidth = numberOf(value);
        }
        // Checked after the loop because attributes may come in any order; a missing Version is an
        // empty string here and fails too.
        if (version != kVersion) fail("version \"" + version + "\" is not " + kVersion);

        while (nextElement()) {
            if (x.name() != QLatin1String("Section")) fail("unknown element " + x.name().toString());
            const auto sectionAttributes = attributes({"Type", "Name", "Height", "Visible", "GroupField"});
            // Marks a missing Type, since 0 is a valid one, ReportHeader.
            int type = -1;
            QString name, groupField;
            double height = 0;
            bool visible = true;
            for (const auto& [key, value] : sectionAttributes) {
                if (key == "Type") type = choiceOf(value, kSectionTypes);
                if (key == "Name") name = value;
                if (key == "Height") height = numberOf(value);
                if (key == "Visible") visible = boolOf(value);
                if (key == "GroupField") groupField = value;
            }
            if (type < 0) fail("a section without a Type");
            Section& s = loaded.addSection(Section::Kind(type), name, height);
            s.visible = visible;
            s.groupField = groupField;

            while (nextElement()) {
                const int kind = kKinds.indexOf(x.name().toString());
                if (kind < 0) fail("unknown element " + x.name().toString());
                const QList<Property>& properties = propertiesOf(Control::Kind(kind));
                // Name is not in the property lists because a control gets it on creation.
                QStringList allowed{"Name"};
                for (const Property& p : properties) allowed << p.name;
                const auto controlAttributes = attributes(allowed);
                QString controlName;
                // A pass of its own, as the name is needed to create the control and may come
                // after other attributes.
                for (const auto& [key, value] : controlAttributes)
                    if (key == "Name") controlName = value;
                Control& c = addControl(s, Control::Kind(kind), controlName);
                // Applied in the file's order; Name matches no property and falls through.
                for (const auto& [key, value] : controlAttributes)
                    for (const Property& p : properties)
                        if (key == p.name) p.set(c, value);
                if (kind == Control::Picture) {
                    // Reads up to the element's end tag; a child element inside the picture is an
                    // error, reported next. Trimming makes an element holding nothing but
                    // whitespace count as no picture.
                    const QString data = x.readElementText().trimmed();
                    if (x.hasError()) fail(x.errorString());
                    if (!data.isEmpty()) {
                        auto& picture = static_cast<Picture&>(c);
                        if (!picture.picture.loadFromData(QByteArray::fromBase64(data.toLatin1()), "PNG"))
                            fail("the picture of " + controlName + " is not a PNG image");
                    }
                } else if (nextElement()) {
                    // The nextElement() call in the condition does more than test: when there is
                    // no child it moves the reader to this control's end tag, from where the
                    // enclosing loop goes on to the next control.
                    fail("unknown element " + x.name().toString() + " inside " + kindName(c.kind()));
                }
            }
        }
        // Runs the reader to the end of the text, so errors behind the closing tag are noticed as
        // well.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() || (x.isCharacters() && !x.isWhitespace()))
                fail("content after the Report");
        }
        // Where broken XML such as a cut-off file comes to light, since the loops above just stop
        // on it. It has to precede the assignments to `r`.
        if (x.hasError()) fail(x.errorString());
    } catch (const BadValue& bad) {
        fail(bad.what);
    }

    // Nothing from here on parses text. Members not listed, such as layoutFile, keep their values.
    r.caption = loaded.caption;
    r.paperSize = loaded.paperSize;
    r.leftMargin = loaded.leftMargin;
    r.rightMargin = loaded.rightMargin;
    r.topMargin = loaded.topMargin;
    r.bottomMargin = loaded.bottomMargin;
    r.printWidth = loaded.printWidth;
    // Hands over the sections without copying them; the report's former sections are replaced, so
    // do not hold on to references into them across a load.
    r.sections_ = std::move(loaded.sections_);
}

void Report::loadLayout(const QString& file) {
    const QFileInfo info(file);
    // Tested first so that a missing file gets its own error code instead of the general access
    // error.
    if (!info.exists()) throw Failure(err::FileNotFound, "File not found: " + file);
    QFile f(file);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        throw Failure(err::PathFileAccessError, "Cannot read " + file + ": " + f.errorString());
    const QByteArray text = f.readAll();
    // readAll returns what it got before an error, so without this test a partly read file would
    // be reported as a malformed layout.
    if (f.error() != QFileDevice::NoError)
        throw Failure(err::PathFileAccessError, "Cannot read " + file + ": " + f.errorString());
    readLayoutText(*this, text, file);
    // Set last, so a failed load keeps the previous file name.
    layoutFile = file;
}

void Report::saveLayout(const QString& file) {
    SaveFile f(file);
    // Built in full before the file is opened, so a failure while producing the text happens
    // before any writing.
    const QByteArray text = layoutText(*this);
    if (f.open()) f.write(text);
    // Called even if open() failed: its result decides whether the save succeeded, and layoutFile
    // changes only if it did.
    if (!f.finish()) throw Failure(err::PathFileAccessError, "Cannot write " + file + ": " + f.reason());
    layoutFile = file;
}

}  // namespace report
