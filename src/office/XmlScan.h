#pragma once

#include <QByteArray>
#include <string_view>

// Reads an XML text start to end through expat and tells a handler what it meets: a fast scan
// for the large parts of a workbook, with no tree and no copies. Names come without their
// namespace ("c", not "x:c"). Entities from outside the text are never loaded.
class XmlScan {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // `attributes` holds name and value, one after the other, ended by a null name.
        virtual void start(std::string_view name, const char **attributes) = 0;
        virtual void end(std::string_view name) = 0;
        // A piece of an element's text; an element's text may come in several pieces.
        virtual void text(std::string_view piece) = 0;

        // Ends the scan after the call that asks for it (what was wanted is found, or cannot be).
        void stopHere() { m_stopped = true; }
        bool stopped() const { return m_stopped; }

    private:
        bool m_stopped = false;
    };

    // Whether the text was well-formed up to its end, or up to where the handler stopped.
    static bool run(const QByteArray &bytes, Handler &handler);
    // The value of the attribute `name` (without namespace), empty when there is none.
    static std::string_view attribute(const char **attributes, std::string_view name);
    // A name without the namespace expat puts before it.
    static std::string_view localName(const char *name);
};
