#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/report/pages.h"

// A small banded report engine. A report is laid out in sections (report header and footer,
// page header and footer, group headers and footers, detail) holding controls at positions in
// twips; it is fed row by row through its field collection and runs to pages of drawn items.
namespace report {

class Report;

enum class Align { Left, Right, Center };

class Control {
  public:
    enum Kind { Label, TextBox, Picture, Line, Shape, SubReport };
    Control(Kind kind, QString name, double left, double top, double width, double height);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }

    // Twips from the top-left corner of the section.
    double left, top, width, height;
    // A hidden control keeps its place but draws nothing.
    bool visible = true;

  private:
    Kind kind_;
    QString name_;
};

// Labels and text boxes. A text box shows its field's value when it is bound to a field, its
// text otherwise; a label shows its text.
class TextControl : public Control {
  public:
    TextControl(Kind kind, QString name, double left, double top, double width, double height);

    QString text;
    QString dataField;     // the field whose value a text box shows
    QString outputFormat;  // "Currency", "Fixed", "Medium Date" or empty; applies to numbers and dates
    Align align = Align::Left;
    Font font;
    QColor foreColor = Qt::black;
    QColor backColor;  // invalid: transparent
    bool border = false;
    QColor borderColor = Qt::black;
    // The box grows downwards to show all its lines; otherwise lines past its bottom are cut.
    bool canGrow = false;
};

class Picture : public Control {
  public:
    enum SizeMode { Clip, Stretch, Zoom };
    Picture(QString name, double left, double top, double width, double height);
    QImage picture;
    SizeMode sizeMode = Zoom;  // Zoom: the whole picture, centred, keeping its proportions
};

// A straight line from (x1, y1) to (x2, y2).
class Line : public Control {
  public:
    Line(QString name, double x1, double y1, double x2, double y2);
    // Moves the two ends; the control's box becomes the box around them.
    void setEnds(double x1, double y1, double x2, double y2);
    double x1, y1, x2, y2;
    double weight = 1;  // 0 is the thinnest line
    bool dashed = false;
    QColor color = Qt::black;
};

class Shape : public Control {
  public:
    Shape(QString name, double left, double top, double width, double height);
    QColor lineColor = Qt::black;
    QColor fillColor;  // invalid: transparent
    double lineWeight = 1;
};

// Holds one report at a time, which runs within the section that holds the control. Without a
// report the area takes no room.
class SubReport : public Control {
  public:
    SubReport(QString name, double left, double top, double width, double height);
    ~SubReport() override;
    // The layout file of the report it shows, relative to the folder of the layout that holds the
    // control (or a full path); empty when it names none.
    QString reportName;
    void attach(std::unique_ptr<Report> r);
    // Detaches the report and hands it back.
    std::unique_ptr<Report> release();
    Report* report() const { return report_.get(); }

  private:
    std::unique_ptr<Report> report_;
};

class Section {
  public:
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    Section(Kind kind, QString name, double height);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    double height;
    bool visible = true;
    // Group header: the field whose change starts a new group.
    QString groupField;

    TextControl& addLabel(const QString& name, const QString& caption, double left, double top, double width,
                          double height);
    TextControl& addTextBox(const QString& name, double left, double top, double width, double height);
    Picture& addPicture(const QString& name, double left, double top, double width, double height);
    Line& addLine(const QString& name, double x1, double y1, double x2, double y2);
    Shape& addShape(const QString& name, double left, double top, double width, double height);
    SubReport& addSubReport(const QString& name, double left, double top, double width, double height);

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find(const QString& name) const;

  private:
    template <class T>
    T& put(std::unique_ptr<T> c);
    Kind kind_;
    QString name_;
    std::vector<std::unique_ptr<Control>> controls_;
};

// The fields of the current row: defined by name, then given a value for each row.
class Fields {
  public:
    void clear();
    // Defines a field (without a value); a name defined again keeps one field.
    void add(const QString& name);
    bool contains(const QString& name) const;
    bool isEmpty() const { return names_.isEmpty(); }
    const QStringList& names() const { return names_; }
    // Fails with error 3265 for a name that is not defined.
    void setValue(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;

  private:
    int indexOf(const QString& name) const;
    QStringList names_;
    QList<QVariant> values_;
};

// A report layout with its events. The run raises, in this order: ReportStart, DataInitialize
// (once, before the first row), FetchData for each row asked for, and ReportEnd when the pages
// are done. FetchData receives `eof` set to true: clearing it delivers the row that the handler
// put into the fields; leaving it true ends the rows. A report that defines no fields has no rows:
// its detail prints once.
class Report {
  public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString caption;
    // Page, in twips.
    QSizeF paperSize{12240, 15840};
    double leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    double printWidth = 9360;

    Section& addSection(Section::Kind kind, const QString& name, double height);
    Section& section(const QString& name) const;
    const std::vector<std::unique_ptr<Section>>& sections() const { return sections_; }

    // Any control by name; fails with error 3265 when there is none of that name and kind.
    Control& control(const QString& name) const;
    TextControl& text(const QString& name) const;
    Picture& picture(const QString& name) const;
    SubReport& subReport(const QString& name) const;

    Fields& fields() { return fields_; }
    const Fields& fields() const { return fields_; }

    // Runs the report to pages; a failure raised by an event ends the run and reaches the caller.
    void run();
    const Pages& pages() const { return pages_; }

    // The report whose sub-report control holds this one, while it is attached.
    Report* parentReport() const { return parent_; }

    // Layout files (layoutfile.cpp). Loading replaces the caption, the page and the sections with
    // those of the file; a file that cannot be read fails with error 53 or 75, one that is not a
    // layout with error 321 naming the line, and the report is then left as it was. Saving writes
    // the caption, the page and the sections; the old file is replaced only once the new one is
    // complete, and a failure (error 75) leaves it in place.
    void loadLayout(const QString& file);
    void saveLayout(const QString& file);
    // The file last loaded or saved; empty for a report built in code.
    QString layoutFile;

  protected:
    virtual void ReportStart() {}
    virtual void DataInitialize() {}
    virtual void FetchData(bool& eof) { (void)eof; }
    virtual void ReportEnd() {}

  private:
    friend class SubReport;
    friend class Runner;
    friend void readLayoutText(Report& r, const QByteArray& text, const QString& source);
    Report* parent_ = nullptr;
    std::vector<std::unique_ptr<Section>> sections_;
    Fields fields_;
    Pages pages_;
};

// A field's value as a text box shows it, in an output format ("Currency": the regional money
// form; "Fixed": two decimals without grouping; "Medium Date": day, short month name and year).
// Texts are shown as they stand; an empty value shows as empty text.
QString formatValue(const QVariant& value, const QString& outputFormat);

}  // namespace report
