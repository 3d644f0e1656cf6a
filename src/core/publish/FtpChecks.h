#pragma once
// The checks and conversions of the FTP account's texts.

#include <QString>

// The host refusal: a host holding "http://" or "ftp://" in any letter case
// gives the message text, any other host an empty text.
QString FtpHostProblem(const QString& host);

enum class TPortCheck { Ok, NotANumber, OutOfRange };
// A port text as the settings accept it: a whole number from 1 to 65535.
TPortCheck CheckFtpPort(const QString& port);
// The message of a refused port; empty for Ok.
QString FtpPortProblem(TPortCheck check);

// The number of a port text; 21 when it is not a number from 1 to 65535.
int PortFromText(const QString& port);
// The port number the connection test uses: any number, 21 when it is none.
int TestPortFromText(const QString& port);

// One "*" per character.
QString MaskPassword(const QString& password);

// The remote folder of the upload from the stored default: "\" turned into
// "/", a "/" put in front and at the end when missing ("" gives "/").
QString RemoteFolderOf(const QString& folder);
