// The Windows Firewall path of AddFirewallException: the running program is added to the
// current profile's authorised applications. Built only for Windows; the build there also links
// ole32 and oleaut32.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include "remote/Firewall.h"

#include <QCoreApplication>
#include <QDir>

// windows.h must come before the COM and firewall headers that use its types.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <netfw.h>
// clang-format on

namespace {
// Releases a COM interface when it goes out of scope.
template <typename T> struct ComRef {
    T *p = nullptr;
    ~ComRef()
    {
        if (p)
            p->Release();
    }
    T **out() { return &p; }
    T *operator->() const { return p; }
};

// A BSTR that frees itself.
struct ComText {
    BSTR text;
    explicit ComText(const QString &value)
        : text(SysAllocString(reinterpret_cast<const OLECHAR *>(value.utf16())))
    {
    }
    ~ComText() { SysFreeString(text); }
};

Message comFailure(HRESULT result)
{
    return Message::error(qt_error_string(int(result)));
}
} // namespace

Message Firewall::addException(int)
{
    // Qt has usually initialised COM on this thread already; then only the matching call undoes it.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool ownsCom = SUCCEEDED(init);
    const auto finish = [ownsCom](const Message &message) {
        if (ownsCom)
            CoUninitialize();
        return message;
    };

    Message outcome;
    {
        ComRef<INetFwMgr> manager;
        HRESULT hr =
            CoCreateInstance(__uuidof(NetFwMgr), nullptr, CLSCTX_INPROC_SERVER, __uuidof(INetFwMgr),
                             reinterpret_cast<void **>(manager.out()));
        ComRef<INetFwPolicy> policy;
        if (SUCCEEDED(hr))
            hr = manager->get_LocalPolicy(policy.out());
        ComRef<INetFwProfile> profile;
        if (SUCCEEDED(hr))
            hr = policy->get_CurrentProfile(profile.out());
        ComRef<INetFwAuthorizedApplication> application;
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(__uuidof(NetFwAuthorizedApplication), nullptr,
                                  CLSCTX_INPROC_SERVER, __uuidof(INetFwAuthorizedApplication),
                                  reinterpret_cast<void **>(application.out()));
        const ComText name(QStringLiteral("Morvestalinque"));
        const ComText image(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
        if (SUCCEEDED(hr))
            hr = application->put_Name(name.text);
        if (SUCCEEDED(hr))
            hr = application->put_ProcessImageFileName(image.text);
        if (SUCCEEDED(hr))
            hr = application->put_Enabled(VARIANT_TRUE);
        ComRef<INetFwAuthorizedApplications> applications;
        if (SUCCEEDED(hr))
            hr = profile->get_AuthorizedApplications(applications.out());
        if (SUCCEEDED(hr))
            hr = applications->Add(application.p);

        if (FAILED(hr))
            outcome = comFailure(hr);
        else
            outcome = Message::information(
                tr("A firewall has been set up to allow through! For some reasons, this setting "
                   "may not work, in this case you need to set up the firewall yourself, the "
                   "simple way is to turn off the firewall."),
                tr("Firewall Setting"));
    }
    return finish(outcome);
}

#endif
