#include "office/XmlScan.h"

#include <expat.h>
#include <memory>

namespace {
// Expat writes a namespaced name as "uri" + this + "local".
constexpr char namespaceSeparator = '\x01';

struct Scan {
    XML_Parser parser;
    XmlScan::Handler &handler;

    void stopWhenAsked() const
    {
        if (handler.stopped())
            XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL started(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto *scan = static_cast<Scan *>(data);
    scan->handler.start(XmlScan::localName(name), attributes);
    scan->stopWhenAsked();
}

void XMLCALL ended(void *data, const XML_Char *name)
{
    auto *scan = static_cast<Scan *>(data);
    scan->handler.end(XmlScan::localName(name));
    scan->stopWhenAsked();
}

void XMLCALL texted(void *data, const XML_Char *text, int length)
{
    auto *scan = static_cast<Scan *>(data);
    scan->handler.text(std::string_view(text, static_cast<size_t>(length)));
    scan->stopWhenAsked();
}
} // namespace

bool XmlScan::run(const QByteArray &bytes, Handler &handler)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS(nullptr, namespaceSeparator), &XML_ParserFree);
    if (!parser)
        return false;
    Scan scan{parser.get(), handler};
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), &started, &ended);
    XML_SetCharacterDataHandler(parser.get(), &texted);
    const XML_Status status =
        XML_Parse(parser.get(), bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE);
    return status == XML_STATUS_OK ||
           (handler.stopped() && XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED);
}

std::string_view XmlScan::attribute(const char **attributes, std::string_view name)
{
    for (const char **at = attributes; *at; at += 2) {
        if (localName(*at) == name)
            return at[1];
    }
    return {};
}

std::string_view XmlScan::localName(const char *name)
{
    const std::string_view whole(name);
    const size_t separator = whole.rfind(namespaceSeparator);
    return separator == std::string_view::npos ? whole : whole.substr(separator + 1);
}
