#pragma once
// TObjectData: the framework's data-source interface, through which lists
// and reports read a module's tabular data. A data source names its fields
// (numbered from 0), answers the value of a field for a record number
// (record -1 asks for the number of records) and takes filter and sort
// requests field by field. Reference-counted like every framework object.
//
// The operations without a data source's own answer answer "nothing": 0,
// the empty text, a null name, and leave the value as it is; Get into a
// TObjectNum and Set are not offered by the framework's base (-1).
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

// A numbered framework object as a list cell asks for it.
class TObjectNum {
 public:
  long m_nNummer = 0;
  TObject* m_pObject = nullptr;
};

class TObjectData : public TObject {
 public:
  // Virtual operations after those of TObject, in the framework's order.
  virtual int GetFormatted(int /*field*/, PtString& /*text*/, int /*record*/) { return 0; }
  virtual int MapNameToField(const char* name) = 0;
  virtual const char* MapFieldToName(int /*field*/) { return nullptr; }
  virtual int GetFieldType(int /*field*/) { return 0; }
  virtual PtString GetFieldBez(int /*field*/, bool /*flag*/) { return PtString(); }
  virtual int GetFields() = 0;
  virtual PtString GetField(int /*field*/) { return PtString(); }
  virtual int Select(int field, const PtString& text) = 0;
  virtual int Select(int /*field*/, const PtDate& /*date*/) { return 0; }
  virtual int Get(int field, TVariant& value, int record) = 0;
  virtual int Get(int /*field*/, TObjectNum& /*value*/, int /*record*/) { return -1; }
  virtual int Get(int /*field*/, TObject*& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, unsigned long& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, double& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, PtDateTime& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, PtTime& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, PtDate& /*value*/, int /*record*/) { return 0; }
  virtual int Get(int /*field*/, PtString& /*value*/, int /*record*/) { return 0; }
  virtual int Set(int /*field*/, const TVariant& /*value*/, int /*record*/) { return -1; }
};
