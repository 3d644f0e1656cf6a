#pragma once
// The tree the map player's document reader (Files/olvanta-xml.js, `read`)
// makes of a document, written as JSON so that a published page's player can
// take it with the browser's JSON.parse instead of reading the XML:
//   {"tree":2,"root":E}  where E is
//   [N,{A:V,...},[E,...],T]
// (name, attributes, children, text), the last of them that are empty left
// out: [N] for an element with none, [N,{A:V}] for one with attributes
// alone, [N,{},[],T] for one with a text alone.
// Names and values decoded, line ends read as LF, the blanks of attribute
// values as spaces (references to them kept), texts of blanks alone (judged
// decoded, as the player judges them) left out, an element's other texts and
// CDATA sections joined in document order, comments and processing
// instructions skipped.
//
// It is made from the tree pugixml read, which no longer holds some things
// the player's reader refuses: a document type, the XML declaration, text
// outside the root, comments with "--", a raw "<" in a value, an unknown
// entity, "&#0;". For a document the program wrote (pugixml's own output)
// none of those can be there.

#include <QByteArray>

class TXmlDocument;

// The tree the map player's document reader makes of `doc`, as the JSON
// text above ({"tree":2,"root":...}); empty when the player's
// reader would not take the document itself.
QByteArray XmlTreeJson(const TXmlDocument& doc);
