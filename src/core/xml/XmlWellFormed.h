#pragma once
// A loaded document made into one that every strict XML 1.0 parser with
// namespaces (a browser's, libxml2's) reads, and reads alike, once pugixml
// writes it.
//
// pugixml reads more than XML allows and keeps some of it: characters XML
// does not allow (as they stand, or as references such as "&#1;",
// "&#xFFFE;", "&#xD800;"), bytes that are no UTF-8, elements and CDATA
// after the root, names that are no XML names, a repeated attribute. Others
// it reads and drops: the document type (an entity it declares is left as
// "&name;" text), processing instructions ("xml-stylesheet" among them),
// comments, text outside the root. A "&#0;" ends the text it is in.
//
// MakeWellFormed keeps the root element and, below it, elements, texts and
// CDATA sections; it leaves out
// - every node outside the root, and every comment, processing
//   instruction, declaration and document type inside it;
// - an element whose name is no XML name (XML 1.0, fifth edition) or no
//   name of the namespaces rules (one ":" at most, between two parts, its
//   prefix declared; never "xmlns"), with everything inside it;
// - an attribute whose name is not one, a repeated one (only the first is
//   looked at), a second one of the same namespace and local name, and a
//   namespace declaration the rules refuse (an empty one for a prefix, one
//   for "xmlns", one of "xml" to another namespace, either reserved
//   namespace for another prefix or as the default);
// - from every value and text: each character XML does not allow; bytes
//   that are no UTF-8 become U+FFFD, as a browser decodes them (so does a
//   surrogate written as a reference, which pugixml turns into such bytes).
// Everything else stays as it was, in its order. pugixml's writer escapes
// "<", "&" and ">" (so "]]>" never ends up in a text) and splits a CDATA
// section around "]]>".

#include <pugixml.hpp>

// Changes `doc` as above. False when it has no root element left to write
// (none, or one whose name the rules above refuse); `doc` then holds nothing.
bool MakeWellFormed(pugi::xml_document& doc);
