// shell_screens.h: the entry steps of screens whose play is not built yet: a way back home, nothing more.
#pragma once

namespace app {

class AppRoot;

class ShellScreens {
public:
    explicit ShellScreens(AppRoot& root);
    /// Registers every page that has a return control; units registered later replace these steps.
    void registerPages();

private:
    AppRoot& m_root;
};

} // namespace app
