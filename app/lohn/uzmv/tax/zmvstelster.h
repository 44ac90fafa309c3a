#pragma once
// The ELSTER adapter of a tax form that can be filed electronically: it
// writes the form's document into the root item of an XML tree and says
// whether the form may go without a tax number.
class RQXMLItem;

class CZmvStElsterParent {
 public:
  virtual ~CZmvStElsterParent() = default;
  // Writes the form's document into the root item; 0 on success.
  virtual int SchreibeXml(RQXMLItem* root) = 0;
  virtual bool IsSteuernummerOptional() = 0;
};
