#include "io_modules/io_m_property_editor_template_parser.h"

#include "io_modules/io_m_double_spinbox_params_parser.h"
#include "io_modules/io_m_dropdown_params_parser.h"
#include "io_modules/io_m_ip_address_params_parser.h"
#include "io_modules/io_m_line_edit_params_parser.h"
#include "io_modules/io_m_multiple_dropdown_params_parser.h"
#include "io_modules/io_m_spinbox_params_parser.h"
#include "io_modules/io_m_toggle_params_parser.h"
#include "io_modules/type_lookup.h"

namespace {

using EditorKinds = IoModules::JsonStreaming::detail::TypeLookup<IoMPropertyEditorTemplate::Type>;

// Runs the kind's parameter parser, bare, and re-adds its messages behind the editor's prefix.
template <class Parser, class Record>
void parseEditorParams(const IoMPropertyEditorTemplateParser& owner, Parser parser,
                       const QJsonObject& editor, Record* params, QStringList& errors)
{
    if (!params)
        return;
    QStringList local;
    parser.parse(editor, *params, local);
    for (const QString& message : qAsConst(local))
        owner.addError(errors, message);
}

} // namespace

void IoMPropertyEditorTemplateParser::parseObject(const QJsonObject& editor,
                                                  IoMPropertyEditorTemplate& out,
                                                  QStringList& errors)
{
    out = IoMPropertyEditorTemplate();
    const QJsonValue type =
        readValue(editor, QLatin1String("type"), QJsonValue::String, errors, false);
    if (!type.isString())
        return;
    const auto kind = EditorKinds::typeFromString(type.toString());
    out.setKind(kind);
    switch (kind) {
    case IoMPropertyEditorTemplate::Dropdown:
        parseEditorParams(*this, IoMDropdownParamsParser(propertyType), editor,
                          out.paramsOf<IoMDropdownParams>(), errors);
        break;
    case IoMPropertyEditorTemplate::Spinbox:
        parseEditorParams(*this, IoMSpinboxParamsParser(apiVersion), editor,
                          out.paramsOf<IoMSpinboxParams>(), errors);
        break;
    case IoMPropertyEditorTemplate::DoubleSpinbox:
        parseEditorParams(*this, IoMDoubleSpinboxParamsParser(apiVersion), editor,
                          out.paramsOf<IoMDoubleSpinboxParams>(), errors);
        break;
    case IoMPropertyEditorTemplate::IpAddress:
        parseEditorParams(*this, IoMIpAddressParamsParser(), editor,
                          out.paramsOf<IoMIpAddressParams>(), errors);
        break;
    case IoMPropertyEditorTemplate::Toggle:
        parseEditorParams(*this, IoMToggleParamsParser(), editor, out.paramsOf<IoMToggleParams>(),
                          errors);
        break;
    case IoMPropertyEditorTemplate::LineEdit:
        parseEditorParams(*this, IoMLineEditParamsParser(), editor,
                          out.paramsOf<IoMLineEditParams>(), errors);
        break;
    case IoMPropertyEditorTemplate::MultiDropdown:
        parseEditorParams(*this, IoMMultipleDropdownParamsParser(propertyType), editor,
                          out.paramsOf<IoMMultipleDropdownParams>(), errors);
        break;
    default:
        addError(errors, QObject::tr("type must be one of: %1")
                             .arg(EditorKinds::allStrings().join(QLatin1String(", "))));
        break;
    }
}
