#pragma once
// The few MFC classes the module names, as one headless model: windows,
// frames, documents and views are plain objects whose state a test reads.
// Types and constants of the system API that go with them are here too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objdb/ptstring.h"

using UINT = unsigned int;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using DWORD = uint32_t;

class CWnd;
class CMenu;
// A window handle is the window object itself.
using HWND = CWnd*;
// A menu handle is the loaded menu.
using HMENU = CMenu*;

// A module instance: the owner of resources (menus, accelerators, icons,
// layouts). Each module has one for its lifetime.
struct HINSTANCE__ {
  std::string name;
};
using HINSTANCE = HINSTANCE__*;

// Window messages and results the module uses.
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_CHAR = 0x0102;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_BORDER = 0x00800000;
// Notification codes of WM_COMMAND (high word of its first parameter).
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT EN_KILLFOCUS = 0x200;
constexpr UINT EN_CHANGE = 0x300;
constexpr int ICON_SMALL = 0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON1 = 0x0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr int SB_HORZ = 0, SB_VERT = 1;

// A window message as a message loop hands it to PreTranslateMessage.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  CRect() = default;
  CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const CRect&) const = default;
};

struct CSize {
  int cx = 0, cy = 0;
  CSize() = default;
  CSize(int x, int y) : cx(x), cy(y) {}
  bool operator==(const CSize&) const = default;
};

class CObject;

// The run-time class of an object: its name, its base and, for classes that
// can be made by name, its factory. Every class with a run-time class is in
// one registry, so a class can be found and made by name.
struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)();

  CRuntimeClass(const char* name, const CRuntimeClass* base, CObject* (*create)());
  // A new object of the class; null when the class cannot be made by name.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  static const CRuntimeClass* FromName(const std::string& name);
};

class CObject {
 public:
  virtual ~CObject() = default;
  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body: a run-time class of its own.
#define DECLARE_DYNAMIC(cls)                                   \
 public:                                                       \
  static const CRuntimeClass class##cls;                       \
  static const CRuntimeClass* GetThisClass() { return &class##cls; } \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }

// As DECLARE_DYNAMIC, and the class can be made by name.
#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(cls, base) const CRuntimeClass cls::class##cls(#cls, RUNTIME_CLASS(base), nullptr);

#define IMPLEMENT_DYNCREATE(cls, base)                                                       \
  CObject* cls::CreateObject() { return new cls; }                                           \
  const CRuntimeClass cls::class##cls(#cls, RUNTIME_CLASS(base), &cls::CreateObject);

// A cast that checks the run-time class: null when the object is of another
// class.
template <typename T>
T* DynamicDowncast(CObject* object) {
  return object && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}
