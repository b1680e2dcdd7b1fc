#pragma once

#include <atomic>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <cppuhelper/implbase1.hxx>

// The questions the office would put to a user while it loads a document (a password, whether
// to repair a damaged file, how to read a text file), answered here with "cancel", so that no
// load ever waits for a person; what was asked tells why the load failed.
class OfficeInteraction : public cppu::WeakImplHelper1<com::sun::star::task::XInteractionHandler> {
public:
    void SAL_CALL
    handle(const com::sun::star::uno::Reference<com::sun::star::task::XInteractionRequest> &request)
        override;

    bool askedForPassword() const { return m_password; }
    bool foundDamage() const { return m_damage; }
    // Asked how to split a text file into cells: the file is text, not a workbook.
    bool foundText() const { return m_text; }

private:
    // The office asks on threads of its bridge.
    std::atomic<bool> m_password{false};
    std::atomic<bool> m_damage{false};
    std::atomic<bool> m_text{false};
};
