// The saver shell: what every saver program is built on. A saver supplies a
// SaverDescriptor; the shell owns the entry, the idle loop, the start of the
// saver window, ending on input, the password prompt, the settings file and
// the shell's part of the settings dialog.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/program.h"
#include "platform/win.h"

enum class SaverBackground { Black, None, NoneWhenThreshold };

struct SaverDescriptor {
    const char* ClassName;            // "Quorvane Screen Saver.Depthweave": class, title and settings section
    const char* DialogCaption;        // "Depthweave Screen Saver": caption of the password boxes
    int SettingsDialogId;             // resource number of the settings dialog
    int PasswordEnableId;             // "Password Enable" check box of that dialog
    int ChangeId;                     // "CHANGE" button of that dialog
    WNDPROC WndProc;                  // the saver's SaverWndProc
    DLGPROC SettingsDlgProc;
    void (*DrawStep)(HWND saverWindow);
    void (*LoadSettings)();
    void (*SaveSettings)(HWND settingsDialog);
    SaverBackground Background;
    int16_t (*Threshold)();           // "Slide1" as loaded, for NoneWhenThreshold; else nullptr
    bool LoadBeforeRegister;
    void (*ReleaseObjects)();         // nullptr: none
};

// The settings dialog's resource number in most savers (koru.scr and
// cardel.scr number theirs 2000), and the two numberings of the shell's
// controls in the settings dialogs: most put them in the 1000s, quilfen.scr,
// twist.scr and koru.scr in the 700s.
enum : int {
    IDD_SETTINGS = 2500,
    IDC_PASSWORD_ENABLE = 1030,
    IDC_CHANGE_PASSWORD = 1100,
    IDC_PASSWORD_ENABLE_700 = 701,
    IDC_CHANGE_PASSWORD_700 = 702,
};

// The stored form of a password, as "Pass2" holds it: empty, or a salted digest.
struct StoredPasswordForm {
    char text[128];
};

struct ShellState {
    HINSTANCE Instance;
    HWND SaverWindow;
    HWND PromptDialog;
    uint32_t PromptStartTick;
    HWND InvalidBox;
    FARPROC PromptProcInstance;
    FARPROC InvalidBoxProcInstance;
    HCURSOR SavedCursor;
    bool CursorHidden;                // the first idle pass hid the cursor (only then is it restored)
    char PasswordScratch[24];
    StoredPasswordForm StoredPassword;
    char EnteredPassword[24];
    int16_t ChangeStage;
    int16_t PromptRequested;
    int16_t ReferenceCursorX, ReferenceCursorY;
    int16_t PassOn;
    int16_t PassCheckState;
    int16_t ScreenWidth, ScreenHeight;
    RECT ScreenRect;
    const SaverDescriptor* Descriptor;
    HWND SettingsDialog;              // the settings dialog while "CHANGE" runs: SaveSettings reads it
};

extern ShellState Shell;

// The program entry of every saver: its ProgramInfo's entry calls this with its descriptor.
int SaverMain(const SaverDescriptor& saver, HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
              int showCommand);

// Every SaverWndProc hands each message on to this and returns its result.
LRESULT SaverBaseWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A WM_KEYDOWN the idle loop removed: offered to the prompt, then to the
// incorrect-password box, else translated and dispatched.
void PumpDialogKeys(MSG* message);

// Asked before the settings dialog is shown; the dialog shows when it is not 0.
int16_t SettingsHook(HINSTANCE instance);

// Where a saver's random generator takes its seed: the low 16 bits of the
// clock time in seconds, or of the tick count.
enum class SaverSeed { ClockSeconds, TickCount };

// What every SaverWndProc does first at WM_CREATE: seeds the generator from
// `seed`, reads the screen size, loads the settings (the descriptor's
// LoadSettings) and posts WM_USER, the start of the first picture. The saver's
// own set-up follows in its WM_CREATE.
void StartSaverWindow(HWND window, SaverSeed seed);
// WM_USER of a saver whose picture start draws: the start runs with a device
// context of the window, released after it.
void StartPictureOnWindow(HWND window, void (*newPicture)(HDC dc));

// Integer keys of the saver's section in the settings file, as decimal text;
// a missing file, section or key reads as the default.
int16_t ReadSettingsInt(const char* key, int defaultValue);
void WriteSettingsInt(const char* key, int value);
// Text keys of the same section.
void ReadSettingsText(const char* key, const char* defaultValue, char* buffer, int size);
void WriteSettingsText(const char* key, const char* value);

// The password keys: the last step of every LoadSettings / SaveSettings.
void ReadPasswordKeys();
void WritePasswordKeys();

// The stored form of a password: empty for the empty password, else a salted
// digest with a fresh salt. False when no digest could be made.
bool MakeStoredPassword(const char* password, StoredPasswordForm* out);
// True when the typed text matches the stored form; exact, case included.
// A non-empty form that is not one this shell writes matches nothing.
bool PasswordMatches(const char* typed, const StoredPasswordForm& stored);

// The modeless password prompt owned by the saver window: 1 when it opened it.
int16_t OpenPasswordPrompt(HWND owner);
BOOL PasswordPromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InvalidPasswordBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Control ids of the shell's own dialogs.
enum : int {
    IDC_PROMPT_EDIT = 1070,
    IDC_PROMPT_OK = 2000,
    IDC_PROMPT_CANCEL = 2001,
    IDC_OLD_LABEL = 1000,
    IDC_NEW_LABEL = 1010,
    IDC_RETYPE_LABEL = 1020,
    IDC_OLD_EDIT = 1040,
    IDC_NEW_EDIT = 1050,
    IDC_RETYPE_EDIT = 1060,
    IDC_SETTINGS_DEFAULT = 200,
    IDC_SETTINGS_HELP = 600,
};
// Characters the password edits take.
constexpr int MaxPasswordLength = 22;

// The shell controls of a settings dialog.
void InitPasswordControls(HWND dialog);    // at WM_INITDIALOG, after the saver's own controls
// WM_COMMAND of a settings dialog that the saver leaves to the shell: OK (1),
// CANCEL (2), HELP (600), "Password Enable" and "CHANGE" do their part; the
// result is the dialog result, FALSE for any other id.
// DEFAULT (200) is the saver's: it resets its own values, then ends with SaveAndEndSettings.
BOOL HandleShellCommand(HWND dialog, WPARAM id);
// OK, and the end of DEFAULT: the saver's SaveSettings with this dialog, and the dialog ends. TRUE.
BOOL SaveAndEndSettings(HWND dialog);
// WM_HSCROLL of a settings dialog's scroll bar: one step a line, pageStep a page,
// the thumb where it was dragged; the bar keeps the position within its range.
// False for codes that move nothing (SB_ENDSCROLL ...), which leave the bar alone.
bool ScrollSettingsBar(HWND bar, WPARAM code, LPARAM lParam, int pageStep);
void TogglePasswordEnable(HWND dialog);
void RunChangePassword(HWND dialog);
void ShowSaverHelp(HWND dialog);
BOOL ChangePasswordProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the modal incorrect-password box owned by `owner`: 1, or 0 when it could not be shown.
int16_t ShowInvalidPassword(HWND owner);
BOOL InvalidPasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The shell's dialog templates every saver carries ("DLG_ENTERPASSWORD",
// "DLG_INVALIDPASSWORD", "DLG_CHANGEPASSWORD"), with the saver's caption.
std::vector<const tavik::DialogTemplate*> ShellDialogs(const char* caption);

// Random numbers of the savers: the programs' 15-bit generator.
void SeedRandom(uint16_t seed);            // the low 16 bits of the clock or the tick count
void SeedRandomFrom(SaverSeed source);
int16_t RandBelow(int16_t n);              // n * rand() / 32768 in 32-bit arithmetic
int16_t RandMod(int16_t n);                // rand() % n
// red, green, blue drawn with RandBelow(256), in that order, until their sum reaches minimumSum
COLORREF BrightRandomColour(int minimumSum);
// the same, drawing blue, green, red
COLORREF BrightRandomColourBlueFirst(int minimumSum);
