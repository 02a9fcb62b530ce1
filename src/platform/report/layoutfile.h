#pragma once
#include <QByteArray>
#include <QString>

#include "platform/report/report.h"

// Layout files (".rpx"): a report's caption, page and sections with their controls as XML.
//
//   <Report Version="1" Name="..." PaperWidth=".." PaperHeight=".." LeftMargin=".." ...>
//     <Section Type="PageHeader" Name="PageHeader" Height="4335">
//       <Label Name="lblDate" Left="8100" Top="1170" Width="990" Height="270" Text="Date" Bold="True"/>
//       <SubReport Name="rptLines" ... ReportName="rptLines.rpx"/>
//     </Section>
//   </Report>
//
// Positions and sizes are twips; a control carries only the properties that differ from those
// of a new control of its kind. A picture's image is the element's text, PNG in base64.
namespace report {

// The kind name of a control as layout files and the designer give it: "Label", "TextBox",
// "Picture", "Line", "Shape" or "SubReport".
QString kindName(Control::Kind kind);

// The text of a layout file for a report.
QByteArray layoutText(const Report& r);

// Replaces the report's caption, page and sections with those of a layout file's text; a text
// that is not a layout fails with error 321, naming `source` and the line.
void readLayoutText(Report& r, const QByteArray& text, const QString& source);

}  // namespace report
