// unit1 header
