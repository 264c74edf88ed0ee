// The stored password and the password keys "PassOn" and "Pass2". "Pass2"
// holds libsodium's Argon2id string (salt and digest), never the password.
#include <sodium.h>
#include <cstring>
#include "shell/shell.h"

// The form crypto_pwhash_str writes: $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<digest>,
// salt and digest in unpadded base64.
static const char* const FormPrefix = "$argon2id$v=19$m=";
static const size_t SaltChars = 22;    // 16 bytes
static const size_t DigestChars = 43;  // 32 bytes

static bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Reads a decimal number of at most nine digits; advances *p past it.
static bool ReadNumber(const char** p, unsigned long* value) {
    const char* s = *p;
    unsigned long v = 0;
    int digits = 0;
    while (*s >= '0' && *s <= '9') {
        if (++digits > 9)
            return false;
        v = v * 10 + (unsigned long)(*s - '0');
        s++;
    }
    if (digits == 0)
        return false;
    *p = s;
    *value = v;
    return true;
}

static bool ReadBase64(const char** p, size_t count) {
    const char* s = *p;
    for (size_t i = 0; i < count; i++) {
        if (!IsBase64Char(s[i]))
            return false;
    }
    *p = s + count;
    return true;
}

// A form this shell could have written: the right shape, and no cost above
// ours, so a hand-edited value cannot make a check take minutes or gigabytes.
static bool IsOurStoredForm(const char* text) {
    size_t prefixLength = strlen(FormPrefix);
    if (strncmp(text, FormPrefix, prefixLength) != 0)
        return false;
    const char* p = text + prefixLength;
    unsigned long memoryKiB = 0, passes = 0, lanes = 0;
    if (!ReadNumber(&p, &memoryKiB) || strncmp(p, ",t=", 3) != 0)
        return false;
    p += 3;
    if (!ReadNumber(&p, &passes) || strncmp(p, ",p=", 3) != 0)
        return false;
    p += 3;
    if (!ReadNumber(&p, &lanes) || *p != '$')
        return false;
    p++;
    if (!ReadBase64(&p, SaltChars) || *p != '$')
        return false;
    p++;
    if (!ReadBase64(&p, DigestChars) || *p != '\0')
        return false;
    return memoryKiB >= 8 && memoryKiB <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 && passes >= 1 &&
           passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE && lanes == 1;
}

bool MakeStoredPassword(const char* password, StoredPasswordForm* out) {
    if (password[0] == '\0') {
        out->text[0] = '\0';
        return true;
    }
    static_assert(sizeof(out->text) >= crypto_pwhash_STRBYTES, "room for the stored form");
    if (sodium_init() < 0)
        return false;
    char form[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(form, password, strlen(password), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    memcpy(out->text, form, sizeof(form));
    return true;
}

bool PasswordMatches(const char* typed, const StoredPasswordForm& stored) {
    bool typedEmpty = typed[0] == '\0';
    bool storedEmpty = stored.text[0] == '\0';
    if (typedEmpty || storedEmpty)
        return typedEmpty && storedEmpty;
    // Only our own, bounded form is handed to the verifier.
    char form[sizeof(stored.text)];
    memcpy(form, stored.text, sizeof(form));
    form[sizeof(form) - 1] = '\0';
    if (!IsOurStoredForm(form))
        return false;
    if (sodium_init() < 0)
        return false;
    return crypto_pwhash_str_verify(form, typed, strlen(typed)) == 0;
}

void ReadPasswordKeys() {
    // Any value but 0 (a hand-edited file) asks for the password, everywhere alike.
    Shell.PassOn = ReadSettingsInt("PassOn", 0) != 0 ? 1 : 0;
    if (Shell.PassOn == 1)
        ReadSettingsText("Pass2", "", Shell.StoredPassword.text, sizeof(Shell.StoredPassword.text));
}

void WritePasswordKeys() {
    WriteSettingsInt("PassOn", Shell.PassOn != 0 ? 1 : 0);
    WriteSettingsText("Pass2", Shell.StoredPassword.text);
}
