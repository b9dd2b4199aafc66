// main header
