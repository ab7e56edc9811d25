# The manual page as help2man writes it fills each option's text into one paragraph;
# the script format's event lines (those starting with FRAME) are set one per line,
# as --help shows them.
/^FRAME / && !kept { print ".nf"; kept = 1 }
!/^FRAME / && kept { print ".fi"; kept = 0 }
{ print }
