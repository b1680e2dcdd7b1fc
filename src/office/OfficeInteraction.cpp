#include "office/OfficeInteraction.h"

#include <com/sun/star/document/BrokenPackageRequest.hpp>
#include <com/sun/star/document/FilterOptionsRequest.hpp>
#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>

using namespace com::sun::star;

void OfficeInteraction::handle(const uno::Reference<task::XInteractionRequest> &request)
{
    const uno::Any question = request->getRequest();
    // Every password question (of the office's own formats and of the others) derives from this.
    if (task::PasswordRequest password; question >>= password)
        m_password = true;
    else if (document::BrokenPackageRequest broken; question >>= broken)
        m_damage = true;
    else if (document::FilterOptionsRequest options; question >>= options)
        m_text = true;
    for (const uno::Reference<task::XInteractionContinuation> &answer :
         request->getContinuations()) {
        const uno::Reference<task::XInteractionAbort> cancel(answer, uno::UNO_QUERY);
        if (cancel.is()) {
            cancel->select();
            return;
        }
    }
}
