#pragma once

#include <QString>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <initializer_list>
#include <rtl/ustring.hxx>
#include <utility>

// Small conversions between Qt and the office's C++ binding.
class Uno {
public:
    static rtl::OUString str(const QString &text);
    static QString str(const rtl::OUString &text);
    static rtl::OUString fileUrl(const QString &path);
    static com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue>
    props(std::initializer_list<std::pair<const char *, com::sun::star::uno::Any>> values);
    // The text of an office error, never empty.
    static QString errorText(const com::sun::star::uno::Exception &error);
};
